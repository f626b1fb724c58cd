/*
 * Builds the menu scene's objects in code for tests and hands back pointers to the parts a test
 * looks at. MenuScene::build makes a canvas, hangs the closed pages under it, wires the setting
 * page's fields, and adds the manager near the end, when the pages it points to exist. The two
 * helpers with external linkage, namedSprite and buildLoadingPage, also serve OutcomePages::build,
 * so a change to either affects both scenes. The returned struct holds plain pointers and owns
 * none of the objects.
 */
#include "gamesupport/MenuScene.h"

#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/SettingPage.h"
#include "ui/pages/UIManager.h"

namespace mk::test {

namespace {
GameObject* widget(World& w, const char* name, Transform* parent) {
    GameObject* go = w.create(name, std::make_unique<RectTransform>(), parent);
    go->setLayer(5);
    return go;
}
// The object is switched off before the component is added, so the page is never attached to an
// active object.
template <class P> P* closedPage(World& w, const char* name, Transform* parent) {
    GameObject* go = widget(w, name, parent);
    go->setActive(false);
    return go->addComponent<P>();
}
} // namespace

// The lookup goes by the sprite's name, not the texture's. The first call for "SwitchOn" adds a 4
// by 4 texture "SwitchOn-texture" and the sprite; later calls find that sprite and add nothing.
Sprite namedSprite(const char* name) {
    TextureRegistry& tex = TextureRegistry::current();
    if (Sprite s = tex.findSprite(name); !s.isNull()) return s;
    return tex.addSprite(name, tex.addSolid(std::string(name) + "-texture", 4, 4, Color::white()));
}

// Opens no construction scope of its own; both scene builders call it inside theirs. The bar is
// set to horizontal fill so that a fill amount can show as progress.
LoadingPage* buildLoadingPage(World& w, Transform* parent, Image** bar, Text** label, GameObject** skipped) {
    auto* page = closedPage<LoadingPage>(w, "LoadingPage", parent);
    Transform* root = page->transform();
    page->_ProgressBarSlider = widget(w, "ProgressBar", root)->addComponent<Image>();
    page->_ProgressBarSlider->setType(Image::Type::Filled);
    page->_ProgressBarSlider->setFillMethod(Image::FillMethod::Horizontal);
    page->_Loadingnumbertext = widget(w, "Percent", root)->addComponent<Text>();
    page->LevelSkippedText = widget(w, "LevelSkipped", root);
    page->LevelSkippedText->setActive(false);
    // Each out pointer may be null, and a caller that passes none still gets a fully wired page.
    if (bar) *bar = page->_ProgressBarSlider.get();
    if (label) *label = page->_Loadingnumbertext.get();
    if (skipped) *skipped = page->LevelSkippedText.get();
    return page;
}

MenuScene MenuScene::build(World& w) {
    MenuScene m;
    // Opened before the first object is created and closed by the return, so the field assignments
    // below all happen inside it.
    World::ConstructionScope scope(w);
    m.switchOn = namedSprite("SwitchOn");
    m.switchOff = namedSprite("SwitchOff");

    GameObject* canvas = widget(w, "Canvas", nullptr);
    canvas->addComponent<Canvas>();
    Transform* root = canvas->transform();
    m.menu = closedPage<MenuPage>(w, "MenuPage", root);
    m.levelSelection = closedPage<LevelselectionPage>(w, "LevelselectionPage", root);
    // The upgrade page is a bare Page, with no behaviour of its own class behind it.
    m.upgrade = closedPage<Page>(w, "UpgradePage", root);

    m.settings = closedPage<SettingPage>(w, "SettingPage", root);
    Transform* settings = m.settings->transform();
    m.soundText = widget(w, "SoundTxt", settings)->addComponent<Text>();
    m.musicText = widget(w, "MusicTxt", settings)->addComponent<Text>();
    m.soundSwitch = widget(w, "Sound", settings)->addComponent<Image>();
    m.musicSwitch = widget(w, "Music", settings)->addComponent<Image>();
    m.privacyBox = widget(w, "PrivacyBox", settings);
    m.privacyBox->setActive(false);
    m.settings->SoundTxt = m.soundText;
    m.settings->MusicTxt = m.musicText;
    m.settings->Sound = m.soundSwitch;
    m.settings->Music = m.musicSwitch;
    m.settings->on = m.switchOn;
    m.settings->off = m.switchOff;
    m.settings->PrivacyBox = m.privacyBox;

    m.loading = buildLoadingPage(w, root, &m.loadingBar, &m.loadingLabel, &m.skippedLabel);

    // The source stays silent until something starts it, and it gets no clip here: the two clips
    // go to the manager further down.
    m.music = w.create("BGSound")->addComponent<AudioSource>();
    m.music->setPlayOnCreate(false);
    m.music->setLoop(true);

    m.manager = w.create("UIManager")->addComponent<UIManager>();
    m.manager->_menupage = m.menu;
    m.manager->_levelselectionpage = m.levelSelection;
    m.manager->_settingpage = m.settings;
    m.manager->_upgradepage = m.upgrade;
    m.manager->_loadingpage = m.loading;
    m.manager->BGSound = m.music;
    m.manager->BgClips = {AudioClip::silent("menu0", 30.0f), AudioClip::silent("menu1", 30.0f)};
    return m;
}

} // namespace mk::test
