/*
 * Builds a level HUD in code: sprites, widgets, result pages, audio sources and a UIcontrol wired
 * to them. Sprites come first because the stars need one, and the controller comes last because
 * its fields are filled from the objects made before it. The returned LevelHud refers to the same
 * objects, so a test can drive the controller and look at the widgets it changes.
 */
#include "gamesupport/LevelHud.h"

#include <memory>
#include <string>

#include "game/session/UIcontrol.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/pages/Page.h"

namespace mk::test {

namespace {
// Hands over a RectTransform at creation, so the object's transform can later be cast to that
// type.
GameObject* widget(World& w, const char* name, Transform* parent) {
    GameObject* go = w.create(name, std::make_unique<RectTransform>(), parent);
    go->setLayer(5);
    return go;
}
// The object is switched off before Page is added, so the component arrives on an object that is
// already hidden.
Page* page(World& w, const char* name, Transform* parent) {
    GameObject* go = widget(w, name, parent);
    go->setActive(false);
    return go->addComponent<Page>();
}
// Numbers the names from first on: a prefix of "voice" with 20 and 3 gives voice20, voice21 and
// voice22. The clips are silent and last half a second, so only their names tell them apart.
std::vector<AudioClip> clips(const char* prefix, int first, int count) {
    std::vector<AudioClip> out;
    for (int i = first; i < first + count; ++i)
        out.push_back(AudioClip::silent(prefix + std::to_string(i), 0.5f));
    return out;
}
} // namespace

LevelHud LevelHud::build(World& w) {
    LevelHud h;
    // Stays open until build returns, so the controller's fields are all set before it closes.
    World::ConstructionScope scope(w);
    TextureRegistry& tex = TextureRegistry::current();
    // All six sprites share this one texture; tests have to tell them apart by sprite, not by
    // picture.
    Texture white = tex.addSolid("hud-white", 4, 4, Color::white());
    h.emptyStar = tex.addSprite("StarEmpty", white);
    h.fillStar = tex.addSprite("StarFull", white);
    h.soundOn = tex.addSprite("SoundOn", white);
    h.soundOff = tex.addSprite("SoundOff", white);
    h.musicOn = tex.addSprite("MusicOn", white);
    h.musicOff = tex.addSprite("MusicOff", white);

    GameObject* canvas = widget(w, "Canvas", nullptr);
    canvas->addComponent<Canvas>();
    Transform* root = canvas->transform();
    h.targetText = widget(w, "Targettext", root)->addComponent<Text>();
    h.ammoText = widget(w, "AmmoCount", root)->addComponent<Text>();
    h.targetBar = widget(w, "TargetBar", root)->addComponent<Image>();
    h.targetBar->setType(Image::Type::Filled);
    for (int i = 0; i < 3; ++i) {
        h.stars[static_cast<std::size_t>(i)] =
            widget(w, ("Star" + std::to_string(i + 1)).c_str(), root)->addComponent<Image>();
        h.stars[static_cast<std::size_t>(i)]->setSprite(h.emptyStar);
        // Puts the stars in a row at x = 100, 140 and 180.
        h.stars[static_cast<std::size_t>(i)]->transform()->setLocalPosition(
            {100.0f + 40.0f * static_cast<float>(i), 300, 0});
    }
    h.starEffect = widget(w, "StarEffect", root);
    h.starEffect->transform()->setLocalPosition({0, 0, -5});
    h.headshot = widget(w, "Headshot", root);
    h.headshot->setActive(false);
    h.shotText = widget(w, "Scorefortheshottext", h.headshot->transform())->addComponent<Text>();
    h.allControls = widget(w, "Allcontrols", root);
    h.crosshair = widget(w, "Crosshair", root)->addComponent<Image>();
    h.cancelButton = widget(w, "Cancelshooting", h.allControls->transform());
    h.pauseSet = widget(w, "Pauseset", root);
    h.pauseSet->setActive(false);
    h.soundButton = widget(w, "SoundBtn", root)->addComponent<Image>();
    h.musicButton = widget(w, "MusicBtn", root)->addComponent<Image>();
    // Only the switches take touches, from the top corner; the rest of the HUD is drawn over
    // the aim area and must never be in the way of a touch.
    std::vector<Graphic*> graphics;
    // Passing true includes inactive objects; the shot text sits under the hidden headshot object
    // and would be missed otherwise. The pages are created further down, so this pass does not
    // touch them.
    canvas->getComponentsInChildren(graphics, true);
    for (Graphic* g : graphics)
        if (g != h.soundButton && g != h.musicButton) g->setRaycastTarget(false);
    for (auto [button, x] : {std::pair{h.soundButton, -60.0f}, {h.musicButton, -170.0f}}) {
        // The cast holds because both buttons were made by widget.
        auto* rt = static_cast<RectTransform*>(button->transform());
        // Both anchors sit at the top right corner, so the negative offsets below lead left and
        // down from it: 60 and 170 to the left, 60 down.
        rt->setAnchors({1, 1}, {1, 1});
        rt->setAnchoredPosition({x, -60});
    }
    h.levelCompleteEffect = w.create("LevelCompleteEffect");
    h.completePage = page(w, "LevelCompletePage", root);
    h.failPage = page(w, "LevelFailPage", root);
    h.addBulletPage = page(w, "AddBulletPage", root);

    GameObject* sounds = w.create("Sounds");
    h.ambience = w.create("Ambience", sounds->transform())->addComponent<AudioSource>();
    // Keeps the source from starting by itself, which leaves playback to whoever drives it.
    h.ambience->setPlayOnCreate(false);
    h.other = w.create("Othersounds", sounds->transform())->addComponent<AudioSource>();
    h.other->setPlayOnCreate(false);

    GameObject* controller = w.create("UIcontrol");
    UIcontrol* c = controller->addComponent<UIcontrol>();
    h.control = c;
    c->Targettext = h.targetText;
    c->AmmoCount = h.ammoText;
    c->Scorefortheshottext = h.shotText;
    c->TargetBar = h.targetBar;
    // Keeps the order of h.stars, so index 0 is Star1 for the controller as well.
    for (Image* s : h.stars) c->StarImages.push_back(s);
    c->FillStar = h.fillStar;
    c->StarEffect = h.starEffect;
    c->Headshotobj = h.headshot;
    c->Allcontrols = h.allControls;
    c->Crosshair = h.crosshair;
    c->Cancelshootingbutton = h.cancelButton;
    c->Pauseset = h.pauseSet;
    c->SoundBtn = h.soundButton;
    c->MusicBtn = h.musicButton;
    c->SoundOn = h.soundOn;
    c->SoundOff = h.soundOff;
    c->MusicOn = h.musicOn;
    c->MusicOff = h.musicOff;
    c->LevelCompleteEffect = h.levelCompleteEffect;
    c->_levelcompletepage = h.completePage;
    c->_levelfailpage = h.failPage;
    c->_addbulletpage = h.addBulletPage;
    c->Ambiencesource = h.ambience;
    c->Othersoundsource = h.other;
    c->Bgsoundclips = clips("bg", 0, 3);
    c->Othersoundclips = clips("other", 0, 8);
    // Fills indices 0 to 19 with score1 to score20, so the number in a score name is one more than
    // its index.
    c->Allscoreclips = clips("score", 1, 20);
    // Appends voice20 to voice22 at indices 20 to 22, where name and index agree, for 23 clips in
    // all. Changing the number of score clips would shift them. The temporary vector lives until
    // the loop ends, so the reference stays valid.
    for (AudioClip& v : clips("voice", 20, 3)) c->Allscoreclips.push_back(v);
    return h;
}

} // namespace mk::test
