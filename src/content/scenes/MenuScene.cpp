#include "content/scenes/MenuScene.h"

#include <string>

#include "ads/engagement/DailyRewardButton.h"
#include "ads/engagement/RateBtnHandler.h"
#include "content/look/SoundBank.h"
#include "content/look/TextureBank.h"
#include "content/screens/LevelSelectionLayout.h"
#include "content/screens/LoadingOverlay.h"
#include "content/screens/MiniVideoTile.h"
#include "content/screens/PageEntrance.h"
#include "content/screens/PromoLayout.h"
#include "content/screens/SocialButtonsLayout.h"
#include "content/screens/UiKit.h"
#include "content/screens/UpgradeLayout.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/SettingPage.h"
#include "ui/pages/UIManager.h"
#include "ui/pages/UpgradePage.h"

namespace mk::content {

namespace {

// The privacy panel: the privacy policy and the terms of service, opened through the ad manager.
void privacyPanel(World& w, SettingPage& settings) {
    Image* box = UiKit::panel(w, "PrivacyBox", settings.transform(), {{0.5f, 0.5f}, {}, {700, 420}});
    Transform* t = box->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 140}, {600, 60}}, "PRIVACY", 40);
    UiKit::button(w, "PrivacyPolicy", t, {{0.5f, 0.5f}, {0, 40}, {360, 70}}, &settings, "ClickPricayButton");
    UiKit::button(w, "Terms", t, {{0.5f, 0.5f}, {0, -50}, {360, 70}}, &settings, "ClickTermsButton");
    UiKit::backKey(box->gameObject(), UiKit::button(w, "Close", t, {{0.5f, 0.5f}, {0, -140}, {200, 60}},
                                                    &settings, "ClosePriavcyPage"));
    box->gameObject()->setActive(false);
    settings.PrivacyBox = box->gameObject();
}

} // namespace

void MenuScene::build(World& w) {
    const Sprite white = UiKit::namedSprite("White");
    GameObject* canvas = UiKit::canvas(w, "Canvas");
    Transform* root = canvas->transform();
    // A sky over a range with a target board on it: the menu shows where the game is played.
    // Both stretch to the window, so no shape of it shows an edge.
    UiKit::image(w, "Sky", root, kWhole, TextureBank::sprite("SkyMeadow"), Color::white());
    UiKit::image(w, "Ground", root, {{0, 0}, {0, 120}, {0, 240}, Vec2{1, 0}}, TextureBank::sprite("Grass"),
                 Color::white());
    UiKit::image(w, "Board", root, {{0.5f, 0}, {-420, 300}, {180, 180}}, TextureBank::sprite("TargetRings"),
                 Color::white());
    UiKit::image(w, "BoardPost", root, {{0.5f, 0}, {-420, 150}, {20, 140}}, TextureBank::sprite("Wood"),
                 Color::white());
    UiKit::image(w, "Board2", root, {{0.5f, 0}, {440, 260}, {120, 120}}, TextureBank::sprite("TargetRings"),
                 Color::white());
    UiKit::image(w, "BoardPost2", root, {{0.5f, 0}, {440, 150}, {14, 110}}, TextureBank::sprite("Wood"),
                 Color::white());

    GameObject* managerObject = w.create("UIManager");
    auto* manager = managerObject->addComponent<UIManager>();

    auto* menu = UiKit::closedPage<MenuPage>(w, "MenuPage", root, white);
    // the range behind stays in sight
    menu->getComponent<Image>()->setColor({0, 0, 0, 0.15f});
    UiKit::text(w, "Title", menu->transform(), {{0.5f, 0.5f}, {0, 180}, {700, 100}}, "MARKSMAN", 72);
    UiKit::button(w, "Play", menu->transform(), {{0.5f, 0.5f}, {0, 0}, {260, 90}}, menu, "ClickOnPlayButton");
    UiKit::button(w, "Settings", menu->transform(), {{0.5f, 0.5f}, {0, -120}, {260, 70}}, manager,
                  "ShowSettingPage");
    // the rate button listens to itself: it goes dead once the player rated
    GameObject* rate =
        UiKit::plate(w, "RateUs", menu->transform(), {{0.5f, 0.5f}, {-140, -215}, {260, 70}}, "Rate us")
            ->gameObject();
    rate->addComponent<Button>();
    rate->addComponent<RateBtnHandler>();

    SocialButtonsLayout::build(w, menu->transform());
    PromoLayout::menuTiles(w, menu->transform());
    // at the right, between the title and the services' buttons
    MiniVideoTile::build(w, menu->transform(), AdManager::PageType::Menu,
                         {{1, 0.5f}, {-170, 20}, {256, 151}});
    // nothing in the game's flow opens the daily reward: the player does, here
    UiKit::button(w, "DailyReward", menu->transform(), {{1, 1}, {-150, -60}, {240, 64}},
                  menu->gameObject()->addComponent<DailyRewardButton>(), "BtnClick");

    LevelselectionPage* levels = LevelSelectionLayout::build(w, root, manager);
    UpgradePage* upgrade = UpgradeLayout::build(w, root, manager);

    auto* settings = UiKit::closedPage<SettingPage>(w, "SettingPage", root, white);
    settings->gameObject()->addComponent<PageEntrance>();
    Transform* st = settings->transform();
    UiKit::text(w, "Title", st, {{0.5f, 0.5f}, {0, 260}, {700, 80}}, "SETTINGS", 56);
    // a switch is the lit plate when on, the dimmed one when off, its state also in words by it
    settings->on = TextureBank::sprite("Button");
    settings->off = TextureBank::sprite("ButtonOff");
    settings->SoundTxt = UiKit::text(w, "SoundTxt", st, {{0.5f, 0.5f}, {120, 120}, {160, 50}}, "ON");
    settings->MusicTxt = UiKit::text(w, "MusicTxt", st, {{0.5f, 0.5f}, {120, 20}, {160, 50}}, "ON");
    settings->Sound =
        UiKit::button(w, "Sound", st, {{0.5f, 0.5f}, {-80, 120}, {220, 70}}, settings, "OnSoundClick")
            ->getComponent<Image>();
    settings->Music =
        UiKit::button(w, "Music", st, {{0.5f, 0.5f}, {-80, 20}, {220, 70}}, settings, "OnMusicClick")
            ->getComponent<Image>();
    // The reminders are set once per install and cannot be switched off: a row that says so
    // in the switches' column, not a plate that looks pressable and does nothing.
    settings->Notification = UiKit::panel(w, "Notification", st, {{0.5f, 0.5f}, {-80, -80}, {220, 70}});
    settings->Notification->setRaycastTarget(false);
    UiKit::text(w, "Label", settings->Notification->transform(), {{0.5f, 0.5f}, {}, {204, 60}},
                "NOTIFICATIONS", 24)
        ->setFace(TextFace::Display);
    settings->NotificationTxt =
        UiKit::text(w, "NotificationTxt", st, {{0.5f, 0.5f}, {120, -80}, {160, 50}}, "ON");
    UiKit::button(w, "RateUs", st, {{0.5f, 0.5f}, {-150, -200}, {240, 70}}, settings, "RateUs");
    UiKit::button(w, "Privacy", st, {{0.5f, 0.5f}, {150, -200}, {240, 70}}, settings, "ShowPriavcyPage");
    UiKit::backKey(settings->gameObject(),
                   UiKit::button(w, "Back", st, {{0, 0}, {120, 60}, {180, 70}}, settings, "ShowMenu"));
    privacyPanel(w, *settings);
    PromoLayout::settingsButtons(w, *settings);

    LoadingPage* loading = LoadingOverlay::build(w, "LoadingPage", root);

    auto* music = managerObject->addComponent<AudioSource>();
    music->setPlayOnCreate(false);
    music->setLoop(true);
    manager->_menupage = menu;
    manager->_levelselectionpage = levels;
    manager->_upgradepage = upgrade;
    manager->_settingpage = settings;
    manager->_loadingpage = loading;
    manager->BGSound = music;
    manager->BgClips = {SoundBank::get("MusicMenu"), SoundBank::get("MusicSelect")};
}

} // namespace mk::content
