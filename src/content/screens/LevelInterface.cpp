/*
 * Assembles a level's interface: the HUD, the pause set, the level-complete, level-failed,
 * add-bullets and loading pages, and the sound sources. LevelInterface::build creates the canvas
 * and the UIcontrol first, because the helpers wire buttons to that control by method name and
 * store widgets in its fields. The HUD comes before the pages, which then lie over it, and its
 * coin counter is handed to both outcome pages. At the end the pages are registered with UIcontrol
 * and InGameUIManager, and the main parts are returned in a LevelInterface.
 */
#include "content/screens/LevelInterface.h"

#include <memory>
#include <string>

#include "content/look/SoundBank.h"
#include "content/look/TextureBank.h"
#include "content/screens/CoinsEarnedCount.h"
#include "content/screens/HiddenDuringHitCamera.h"
#include "content/screens/HiddenUnderPages.h"
#include "content/screens/HudCount.h"
#include "content/screens/LevelNumberLabel.h"
#include "content/screens/MiniVideoTile.h"
#include "content/screens/PageEntrance.h"
#include "content/screens/ShownForAWhile.h"
#include "content/screens/StarPopIn.h"
#include "content/screens/UiKit.h"
#include "game/session/AddBullets.h"
#include "game/session/InGameUIManager.h"
#include "game/session/UIcontrol.h"
#include "game/session/UpdateMyCoins.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/LayerMask.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/pages/LevelCompletePage.h"
#include "ui/pages/LevelFailPage.h"
#include "ui/pages/LoadingPage.h"

namespace mk::content {

namespace {

// Built on the first call and shared from then on, since the controller is constant. Idle is its
// only state and no transitions are added, so the two triggers can be set by name without leading
// anywhere.
std::shared_ptr<const AnimatorController> backgroundController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>("CompleteBackground");
        c->addTrigger("Random1").addTrigger("Random2").addState("Idle");
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// Collects count clips numbered from first, in order: sounds("Voice", 20, 3) gives Voice20,
// Voice21 and Voice22. A count of 0 gives an empty list.
std::vector<AudioClip> sounds(const char* prefix, int first, int count) {
    std::vector<AudioClip> out;
    for (int i = first; i < first + count; ++i) out.push_back(SoundBank::get(prefix + std::to_string(i)));
    return out;
}

constexpr Color kLoadingBack{0.07f, 0.08f, 0.11f, 1};
// Right of the outcome pages' stars and buttons, whatever the window's width.
const Place kMiniTile{{1, 0.5f}, {-170, 40}, {256, 151}}; // a 16:9 picture inside the frame

// The sprites shared by the builders below, made once for each interface and passed along by
// reference.
struct Sprites {
    Sprite white, starEmpty, starFull, soundOn, soundOff, musicOn, musicOff, lifeLeft, lifeLost, heart,
        heartLost, coin, bullet;
};

// The values are matched to the fields of Sprites by position alone. All of them have the same
// type, so a swapped pair would still compile and show the wrong icon; change both lists together.
Sprites sprites() {
    TextureRegistry& tex = TextureRegistry::current();
    auto solid = [&tex](const char* name, Color c) {
        // A plain 4 by 4 texture is enough for a single colour, as it looks the same at whatever
        // size it is stretched to.
        return tex.addSprite(name, tex.addSolid(name, 4, 4, c));
    };
    return {solid("UiWhite", Color::white()),
            TextureBank::sprite("StarEmpty", {0.3f, 0.3f, 0.3f, 1}),
            TextureBank::sprite("StarFull", {1, 0.85f, 0.1f, 1}),
            TextureBank::sprite("IconSoundOn"),
            TextureBank::sprite("IconSoundOff"),
            TextureBank::sprite("IconMusicOn"),
            TextureBank::sprite("IconMusicOff"),
            UiKit::shapeSprite("LifeLeft", UiKit::Shape::Disc, {0.12f, 0.16f, 0.24f, 0.9f}),
            UiKit::shapeSprite("LifeLost", UiKit::Shape::Disc, {0.1f, 0.1f, 0.12f, 0.6f}),
            TextureBank::sprite("IconHeart", {1, 0.3f, 0.4f, 1}),
            TextureBank::sprite("IconHeartLost", {0.2f, 0.2f, 0.2f, 1}),
            TextureBank::sprite("CoinIcon", {1, 0.8f, 0.1f, 1}),
            TextureBank::sprite("BulletIcon", {0.85f, 0.65f, 0.2f, 1})};
}

// The HUD's group by what puts it away for the hit camera, for what is added to it later.
HiddenDuringHitCamera* buildHud(World& w, Transform* root, UIcontrol& c, const Sprites& s) {
    // Everything that is the HUD in one group over the window, put away while the hit camera
    // shows the bullet home; the shot's score and the alerts stay, they are part of that show.
    GameObject* group = UiKit::widget(w, "Hud", root, kWhole);
    auto* away = group->addComponent<HiddenDuringHitCamera>();
    Transform* hud = group->transform();
    // the score against the level's target under its caption, the bar and the stars under both
    Transform* score = UiKit::widget(w, "Score", hud, kWhole)->transform();
    UiKit::text(w, "ScoreCaption", score, {{0.5f, 1}, {0, -20}, {300, 26}}, "SCORE", 20);
    c.Targettext = UiKit::text(w, "Targettext", score, {{0.5f, 1}, {0, -50}, {300, 44}}, "0/0", 36);
    Text* level = UiKit::text(w, "LevelNumber", hud, {{0, 1}, {140, -116}, {200, 36}}, "", 26);
    level->setFace(TextFace::Display);
    level->setAlignment(TextAnchor::MiddleLeft);
    level->gameObject()->addComponent<LevelNumberLabel>();
    // Below the level number, its left edge at 40 like that label's: 160 less half of 240, against
    // 140 less half of 200.
    Text* left = UiKit::text(w, "TargetsLeft", hud, {{0, 1}, {160, -150}, {240, 30}}, "", 22);
    left->setAlignment(TextAnchor::MiddleLeft);
    left->gameObject()->addComponent<HudCount>()->what = HudCount::What::TargetsLeft;
    // under the sound and music buttons, clear of the assault rifle's FIRE and Zoom below
    c.AmmoCount = UiKit::text(w, "AmmoCount", hud, {{1, 1}, {-96, -140}, {140, 50}}, "", 36);
    c.AmmoCount->setAlignment(TextAnchor::MiddleLeft);
    UiKit::image(w, "BulletIcon", hud, {{1, 1}, {-196, -140}, {44, 44}}, s.bullet);
    // the assault rifle's rounds where the sniper's count would be: it has no level budget
    Text* magazine = UiKit::text(w, "Magazine", hud, {{1, 1}, {-96, -140}, {140, 50}}, "", 32);
    magazine->setAlignment(TextAnchor::MiddleLeft);
    // HudCount leaves this text empty while no assault rifle is active, which is what allows it to
    // share its place with AmmoCount.
    magazine->gameObject()->addComponent<HudCount>()->what = HudCount::What::Magazine;
    Image* bar =
        UiKit::image(w, "TargetBar", score, {{0.5f, 1}, {0, -84}, {400, 16}}, s.white, {1, 0.8f, 0.1f, 1});
    bar->setType(Image::Type::Filled);
    bar->setFillMethod(Image::FillMethod::Horizontal);
    // Starts empty, in line with the 0/0 of the score text and the three empty stars.
    bar->setFillAmount(0);
    c.TargetBar = bar;
    // Centres at x = -60, 0 and 60; at 48 wide the stars keep a gap of 12. They are pushed from
    // left to right, so index 0 is the left star.
    for (int i = 0; i < 3; ++i)
        c.StarImages.push_back(
            UiKit::image(w, "Star" + std::to_string(i + 1), score,
                         {{0.5f, 1}, {-60.0f + 60.0f * static_cast<float>(i), -124}, {48, 48}}, s.starEmpty));
    // The stars are built with the empty sprite; UIcontrol holds the full one so that it can swap
    // it in.
    c.FillStar = s.starFull;
    c.StarEffect = UiKit::widget(w, "StarEffect", score);
    GameObject* controls = UiKit::widget(w, "Allcontrols", hud, kWhole);
    c.Allcontrols = controls;
    Image* cross = UiKit::image(w, "Crosshair", hud, {{0.5f, 0.5f}, {}, {64, 64}},
                                TextureBank::sprite("IconCrosshair"), {1, 0.25f, 0.2f, 0.95f});
    cross->gameObject()->setActive(false);
    c.Crosshair = cross;
    // A child of Allcontrols, so switching that group off takes this button away with it.
    c.Cancelshootingbutton = UiKit::button(w, "Cancelshooting", controls->transform(),
                                           {{0, 0}, {110, 80}, {160, 60}}, &c, "Cancelshooting");
    GameObject* missed =
        UiKit::text(w, "Shotmissed", hud, {{0.5f, 0.5f}, {0, 60}, {300, 60}}, "Missed!", 40)->gameObject();
    // The component sits on the message's own object, which starts inactive and has to be
    // activated for each miss.
    missed->addComponent<ShownForAWhile>();
    missed->setActive(false);
    c.Shotmissedobj = missed;
    GameObject* pauseButton = UiKit::iconButton(w, "Pause", hud, {{0, 1}, {60, -60}, {72, 72}},
                                                TextureBank::sprite("IconPause"), &c, "Showpauseset");
    // in a level the back key pauses, and never reaches the exit question
    UiKit::backKey(root->gameObject(), pauseButton);
    GameObject* sound =
        UiKit::iconButton(w, "SoundBtn", hud, {{1, 1}, {-60, -60}, {80, 80}}, s.soundOn, &c, "OnSoundClick");
    GameObject* music =
        UiKit::iconButton(w, "MusicBtn", hud, {{1, 1}, {-160, -60}, {80, 80}}, s.musicOn, &c, "OnMusicClick");
    // UIcontrol gets the buttons' own images together with both icons of each, so it can change
    // the icon in place. Both buttons are built showing the "on" icon, whatever the setting is.
    c.SoundBtn = sound->getComponent<Image>();
    c.MusicBtn = music->getComponent<Image>();
    c.SoundOn = s.soundOn;
    c.SoundOff = s.soundOff;
    c.MusicOn = s.musicOn;
    c.MusicOff = s.musicOff;
    // The popup has no text of its own: the shot's score, added below as its child, shows only
    // while this object is active.
    GameObject* popup = UiKit::widget(w, "Headshot", root, {{0.5f, 0.5f}, {0, 120}, {300, 80}});
    popup->setActive(false);
    c.Headshotobj = popup;
    GameObject* alert = UiKit::widget(w, "Chopperalertmessage", root, {{0.5f, 0.5f}, {0, 200}, {700, 70}});
    UiKit::text(w, "Alerttext", alert->transform(), {{0.5f, 0.5f}, {}, {700, 70}},
                "Alert! They heard the glass", 40)
        ->setColor({1, 0.3f, 0.2f, 1});
    alert->setActive(false);
    c.Chopperalertmessageobj = alert;
    c.Scorefortheshottext =
        UiKit::text(w, "Scorefortheshottext", popup->transform(), {{0.5f, 0.5f}, {}, {300, 80}}, "", 48);
    // over the HUD, so none of its buttons takes a touch through the dimming
    GameObject* pause =
        UiKit::image(w, "Pauseset", root, kWhole, s.white, {0, 0, 0, 0.6f}, true)->gameObject();
    UiKit::text(w, "Title", pause->transform(), {{0.5f, 0.5f}, {0, 170}, {600, 80}}, "PAUSED", 56);
    GameObject* resume = UiKit::button(w, "Resume", pause->transform(), {{0.5f, 0.5f}, {0, 40}, {220, 70}},
                                       &c, "Hidepauseset");
    // While the pause set is open the back key presses Resume, not the Pause button that the
    // canvas object is linked to.
    UiKit::backKey(pause, resume);
    UiKit::button(w, "Home", pause->transform(), {{0.5f, 0.5f}, {0, -60}, {220, 70}}, &c, "LF_Home");
    pause->addComponent<PageEntrance>();
    // Switched off only after it is complete; Showpauseset and Hidepauseset are the methods the
    // two buttons call for it.
    pause->setActive(false);
    c.Pauseset = pause;
    return away;
}

// Buttons on this page call UIcontrol, so c must outlive the page. The counter is the HUD's coin
// text, kept as the place the coins fly to, and therefore has to exist before this call.
LevelCompletePage* completePage(World& w, Transform* root, UIcontrol& c, const Sprites& s,
                                GameObject* counter) {
    auto* p = UiKit::closedPage<LevelCompletePage>(w, "LevelCompletePage", root, s.white);
    p->gameObject()->addComponent<PageEntrance>();
    Transform* t = p->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 250}, {600, 80}}, "LEVEL COMPLETE", 56);
    // Centres at x = -120, 0 and 120. The index is also the place in the page's Stars array, so
    // Stars[0] is the left one.
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject* star =
            UiKit::image(w, "Star" + std::to_string(i + 1), t,
                         {{0.5f, 0.5f}, {-120.0f + 120.0f * static_cast<float>(i), 120}, {96, 96}},
                         s.starFull)
                ->gameObject();
        // one after the other, each with its ding
        auto* pop = star->addComponent<StarPopIn>();
        // The delays come to 0.25, 0.55 and 0.85, so the stars follow each other at steps of 0.3.
        pop->delay = 0.25f + 0.3f * static_cast<float>(i);
        pop->clip = SoundBank::get("Other7");
        // Without this the source could sound as soon as it is created, before its star has popped
        // in.
        star->addComponent<AudioSource>()->setPlayOnCreate(false);
        star->setActive(false);
        p->Stars[i] = star;
    }
    p->LevelNo = UiKit::text(w, "LevelNo", t, {{0.5f, 0.5f}, {0, 20}, {400, 60}}, "", 40);
    // what the level paid, counted up by its coin as the coins fly to the counter
    GameObject* earned = UiKit::widget(w, "CoinsEarned", t, {{0.5f, 0.5f}, {0, -62}, {260, 50}});
    UiKit::image(w, "Coin", earned->transform(), {{0, 0.5f}, {22, 0}, {44, 44}}, s.coin);
    // The coin covers 0 to 44 of the row and the figure's box 52 to 248, so the left-aligned
    // digits start 8 after the coin and grow to the right.
    Text* figure = UiKit::text(w, "Figure", earned->transform(), {{0, 0.5f}, {150, 0}, {196, 50}}, "", 40);
    figure->setAlignment(TextAnchor::MiddleLeft);
    auto* count = earned->addComponent<CoinsEarnedCount>();
    count->label = figure;
    count->tick = SoundBank::get("Click");
    earned->addComponent<AudioSource>()->setPlayOnCreate(false);
    // BgAnim needs an Animator whose controller knows the Random1 and Random2 triggers; the object
    // itself has no picture.
    auto* bg = UiKit::widget(w, "Background", t)->addComponent<Animator>();
    bg->setController(backgroundController());
    p->BgAnim = bg;
    GameObject* coinsHolder = UiKit::widget(w, "Coins", t);
    GameObject* coin =
        UiKit::image(w, "CoinImage", coinsHolder->transform(), {{0.5f, 0.5f}, {0, -60}, {40, 40}}, s.coin)
            ->gameObject();
    // Inactive, so no coin is seen lying on the page before the coins are set flying.
    coin->setActive(false);
    p->CoinImage = coin;
    p->Coinposi = counter;
    p->Upgradeweapon =
        UiKit::button(w, "Upgradeweapon", t, {{0.5f, 0.5f}, {0, -160}, {240, 70}}, &c, "LC_Upgrade");
    UiKit::button(w, "Next", t, {{0.5f, 0.5f}, {220, -260}, {200, 70}}, &c, "LC_Next", false);
    UiKit::button(w, "Retry", t, {{0.5f, 0.5f}, {-220, -260}, {200, 70}}, &c, "LC_Retry");
    // The bottom row holds three buttons 200 wide, centred at -220, 0 and 220, with 20 between
    // neighbours. A wider button or a longer row has to move the others too.
    UiKit::button(w, "DoubleCoins", t, {{0.5f, 0.5f}, {0, -260}, {200, 70}}, &c, "WatchVideoToGetCoins");
    // Hung on the right edge of the window: centred 170 in and 256 wide, the tile covers the strip
    // from 298 to 42 units inside that edge.
    MiniVideoTile::build(w, t, AdManager::PageType::LC, kMiniTile);
    return p;
}

// Built on the same plan as the complete page, with lives in place of stars. It takes the same
// counter, so coins won here fly to the same spot.
LevelFailPage* failPage(World& w, Transform* root, UIcontrol& c, const Sprites& s, GameObject* counter) {
    auto* p = UiKit::closedPage<LevelFailPage>(w, "LevelFailPage", root, s.white);
    p->gameObject()->addComponent<PageEntrance>();
    Transform* t = p->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 250}, {600, 80}}, "LEVEL FAILED", 56);
    // Five slots with centres from x = -200 to 200, 100 apart. They are stored from left to right,
    // so LiveImages[0] is the left one.
    for (int i = 0; i < 5; ++i) {
        Image* slot = UiKit::image(w, "Life" + std::to_string(i), t,
                                   {{0.5f, 0.5f}, {-200.0f + 100.0f * static_cast<float>(i), 120}, {80, 80}},
                                   s.lifeLeft);
        // The heart is a child of its slot and not stored separately, so code that changes it has
        // to reach it through the slot.
        UiKit::image(w, "Heart", slot->transform(), {{0.5f, 0.5f}, {}, {48, 48}}, s.heart);
        p->LiveImages.emplace_back(slot);
    }
    // Both pairs are ordered alike, the sprite for a life left at index 0 and for a lost one at
    // index 1. Swapping one pair alone would put a full heart on a lost slot.
    p->LiveBgs = {s.lifeLeft, s.lifeLost};
    p->HeartImages = {s.heart, s.heartLost};
    GameObject* coin =
        UiKit::image(w, "CoinImage", t, {{0.5f, 0.5f}, {0, -60}, {40, 40}}, s.coin)->gameObject();
    coin->setActive(false);
    p->CoinImage = coin;
    p->Coinposi = counter;
    UiKit::button(w, "Retry", t, {{0.5f, 0.5f}, {-220, -260}, {200, 70}}, &c, "LF_Retry");
    UiKit::button(w, "Home", t, {{0.5f, 0.5f}, {220, -260}, {200, 70}}, &c, "LF_Home");
    UiKit::button(w, "Upgrade", t, {{0.5f, 0.5f}, {0, -160}, {240, 70}}, &c, "LF_Upgrade");
    // This button calls the page itself, while the three above call UIcontrol, so its method has
    // to exist on LevelFailPage.
    UiKit::button(w, "Coins", t, {{0.5f, 0.5f}, {0, -260}, {200, 70}}, p, "WatchVideoToGetCoins");
    MiniVideoTile::build(w, t, AdManager::PageType::LF, kMiniTile);
    return p;
}

// Both buttons call the AddBullets component itself, which is why this builder needs no UIcontrol.
AddBullets* addBulletsPage(World& w, Transform* root, const Sprites& s) {
    auto* p = UiKit::closedPage<AddBullets>(w, "AddBulletPage", root, s.white);
    Transform* t = p->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 200}, {700, 80}}, "OUT OF BULLETS", 56);
    Image* ring = UiKit::image(w, "FillImage", t, {{0.5f, 0.5f}, {0, 40}, {160, 160}},
                               TextureBank::sprite("IconRing"), {1, 0.8f, 0.1f, 1});
    // A radial fill lets the ring run round like a clock; the page changes it through FillImage.
    ring->setType(Image::Type::Filled);
    ring->setFillMethod(Image::FillMethod::Radial360);
    p->FillImage = ring;
    UiKit::button(w, "WatchVideo", t, {{0.5f, 0.5f}, {0, -120}, {260, 70}}, p, "WatchVideoAddBullets");
    p->Nothanks = UiKit::button(w, "Nothanks", t, {{0.5f, 0.5f}, {0, -220}, {200, 60}}, p, "Close");
    return p;
}

// Opaque: the next scene builds behind it, and a half-drawn range must not show through.
LoadingPage* loadingPage(World& w, Transform* root, const Sprites& s, UIcontrol& c) {
    auto* p = UiKit::closedPage<LoadingPage>(w, "LoadingPage", root, s.white);
    // Replaces the page's own backing colour with one of alpha 1. The other pages keep the backing
    // that closedPage gives them.
    p->getComponent<Image>()->setColor(kLoadingBack);
    Transform* t = p->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 120}, {700, 90}}, "MARKSMAN", 64);
    // The caption and the lines to pick from belong to UIcontrol, not to the page, so both have to
    // be set here while c is at hand.
    c.Loadingtext = UiKit::text(w, "Caption", t, {{0.5f, 0.5f}, {0, 10}, {1000, 50}}, "", 28);
    c.RandomLoadingtexts = {"Aim for the head of a dummy: it is worth twice the chest",
                            "A bullet flies on through bottles and fruit, but stops at boards",
                            "Never hit the hostage", "Wait for a rising balloon to slow down",
                            "Coins buy better rifles on the upgrade page"};
    // The track is 8 larger than the bar each way and has the same centre, so a border of 4 stays
    // visible around a full bar. It is created first to lie behind.
    UiKit::image(w, "Track", t, {{0.5f, 0.5f}, {0, -200}, {608, 32}}, s.white, {0.25f, 0.25f, 0.3f, 1});
    Image* bar = UiKit::image(w, "Bar", t, {{0.5f, 0.5f}, {0, -200}, {600, 24}}, s.white, {1, 0.8f, 0.1f, 1});
    bar->setType(Image::Type::Filled);
    bar->setFillMethod(Image::FillMethod::Horizontal);
    p->_ProgressBarSlider = bar;
    // The bar and this number show the same progress and are both handed to the page, which has to
    // keep them in step.
    p->_Loadingnumbertext = UiKit::text(w, "Percent", t, {{0.5f, 0.5f}, {0, -150}, {200, 40}}, "0%");
    return p;
}

// Ambience and the other sounds get a source each, so one can play or stop without cutting off the
// other. Neither starts by itself. The clip lists below are read by index, which makes their order
// part of the contract with UIcontrol.
void addSounds(World& w, UIcontrol& c, std::string_view scene) {
    GameObject* holder = w.create("Sounds");
    auto* ambience = w.create("Ambience", holder->transform())->addComponent<AudioSource>();
    ambience->setPlayOnCreate(false);
    auto* other = w.create("Othersounds", holder->transform())->addComponent<AudioSource>();
    other->setPlayOnCreate(false);
    c.Ambiencesource = ambience;
    c.Othersoundsource = other;
    // the theme's bed, then the outcome jingles the controller plays once at the end
    c.Bgsoundclips = {SoundBank::get("Music" + std::string(scene)), SoundBank::get("LevelComplete"),
                      SoundBank::get("LevelFail")};
    // Eight clips, Other0 to Other7, so here the index equals the number in the name.
    c.Othersoundclips = sounds("Other", 0, 8);
    // Score1 to Score20 take indexes 0 to 19, so a score clip sits one below its number.
    c.Allscoreclips = sounds("Score", 1, 20);
    // The voices follow at 20 to 22, where index and number agree: Voice20 is entry 20. Adding or
    // dropping a score clip would shift them.
    for (AudioClip& v : sounds("Voice", 20, 3)) c.Allscoreclips.push_back(v);
}

} // namespace

// The scene name picks the background music and must match a clip named "Music" plus that name.
LevelInterface LevelInterface::build(World& w, std::string_view scene) {
    LevelInterface out;
    const Sprites s = sprites();
    GameObject* canvas = UiKit::canvas(w, "Canvas");
    out.canvas = canvas;
    Transform* root = canvas->transform();

    GameObject* controller = w.create("UIcontrol");
    // The helpers store this address in the buttons they make, so the object has to live as long
    // as the interface does.
    UIcontrol& c = *controller->addComponent<UIcontrol>();
    out.control = &c;
    out.hud = buildHud(w, root, c, s);
    // The component sits on the HUD group itself, so its transform is the group's. The coin icon
    // and counter added to it below vanish with the rest during the hit camera.
    Transform* hud = out.hud->transform();
    addSounds(w, c, scene);
    GameObject* effect = w.create("LevelCompleteEffect");
    c.LevelCompleteEffect = effect;

    UiKit::image(w, "CoinIcon", hud, {{0, 1}, {150, -60}, {40, 40}}, s.coin);
    // The box starts at 180 from the left edge, 10 past the coin icon, which ends at 170.
    Text* coinText = UiKit::text(w, "CoinCounter", hud, {{0, 1}, {260, -60}, {160, 50}}, "", 32);
    coinText->setAlignment(TextAnchor::MiddleLeft); // starts by its coin, however many digits follow
    GameObject* counter = coinText->gameObject();
    out.coins = counter->addComponent<UpdateMyCoins>();
    out.coins->CoinsTxt = coinText;

    out.complete = completePage(w, root, c, s, counter);
    out.fail = failPage(w, root, c, s, counter);
    // the outcome pages' titles stand where the score and its stars are
    auto* under = hud->find("Score")->gameObject()->addComponent<HiddenUnderPages>();
    under->pages = {Ref<GameObject>(out.complete->gameObject()), Ref<GameObject>(out.fail->gameObject())};
    out.addBullets = addBulletsPage(w, root, s);
    LoadingPage* loading = loadingPage(w, root, s, c);
    // the outcome pages and the bullets offer are left by their own buttons
    for (GameObject* page : {out.complete->gameObject(), out.fail->gameObject(), out.addBullets->gameObject(),
                             loading->gameObject()})
        UiKit::backKey(page);
    // UIcontrol and the InGameUIManager below each keep their own links to the pages. A page that
    // is replaced or added has to be set in both, or one of them would go on using the old one.
    c._levelcompletepage = out.complete;
    c._levelfailpage = out.fail;
    c._addbulletpage = out.addBullets;
    // UIcontrol gets the loading page as a plain object, while the registry gets the LoadingPage
    // component.
    c.Loadingset = loading->gameObject();

    auto* registry = w.create("InGameUIManager")->addComponent<InGameUIManager>();
    registry->_levelcompletepage = out.complete;
    registry->_levelfailpage = out.fail;
    registry->_loadingpage = loading;
    return out;
}

} // namespace mk::content
