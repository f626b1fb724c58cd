/*
 * Plays the gun and level pages of the game's menu scene and then the levels they lead to, to
 * check that the gun picked on a page is the gun held in the level. The ShippedMenu fixture sets
 * the flags the menu reads, loads the scene and taps widgets at their screen centre. Prefs, coins
 * and static selections such as Gunindexvalue carry the choice from page to level, so the tests
 * write them before the load that reads them. The catalogue supplies the expected models and
 * damage, and two tests check the catalogue itself.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "ads/core/AdManager.h"
#include "content/guns/GunCatalog.h"
#include "content/rigs/AssaultRig.h"
#include "content/rigs/PlayerRig.h"
#include "content/scenes/Install.h"
#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/CameraControllesAssaults.h"
#include "game/weapons/GenericShooter_Assault.h"
#include "game/weapons/Touchcam.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "game/weapons/raycastfire.h"
#include "gamesupport/SandboxAds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Screen.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/OverlayService.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "support/TestProgram.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/MoveEffectHandler.h"
#include "ui/pages/MoveEffectHandlerGun.h"
#include "ui/pages/SettingPage.h"
#include "ui/pages/UIManager.h"
#include "ui/pages/UpgradePage.h"
#include "ui/pages/Watchvideoupgradescript.h"

using namespace mk;

namespace {

// Fifty frames make a second, so a round every 0.1 s falls on every fifth frame.
constexpr float kFrame = 0.02f;

// The path starts below the owner, with a slash between nested names. A path that is not there
// gives null, which tap and the ASSERT_NE checks then report.
GameObject* under(const GameObject* owner, const char* path) {
    Transform* t = owner->transform()->find(path);
    return t ? t->gameObject() : nullptr;
}
GameObject* under(const Component* owner, const char* path) {
    return under(owner->gameObject(), path);
}
// An object has to be active together with all its parents to count as shown. A path that does not
// exist counts as not shown.
bool shown(const GameObject* owner, const char* path) {
    GameObject* go = under(owner, path);
    return go && go->activeInHierarchy();
}

// The game's own menu scene, reached the way a player reaches it after a level: the
// outcome page's flag opens it on level selection. Everything is pressed with a finger.
class ShippedMenu : public ::testing::Test {
protected:
    test::TestProgram program;

    void SetUp() override { content::installAll(*program); }
    void frames(int n) { program->runFrames(n, kFrame); }
    void runFor(float seconds) { program->runFor(seconds, kFrame); }
    void openLevelSelection() {
        // The flag has to be set before the load, because the scene decides from it which page to
        // open.
        UIManager::isFromIngame = true;
        program->scenes().load("UI");
        frames(1);
        ASSERT_NE(LevelselectionPage::instance.get(), nullptr);
        ASSERT_TRUE(LevelselectionPage::instance->isOpen());
    }
    void openUpgradePage() {
        UIcontrol::Showupgrade = true;
        program->scenes().load("UI");
        frames(1);
        ASSERT_NE(page(), nullptr);
        ASSERT_TRUE(page()->isOpen());
    }
    // The manager is kept across loads so that it lives on when the test goes from one scene to
    // the next. Without videoReady no ads are installed, which lets a test first press a video
    // button in vain and install them afterwards.
    AdManager* adManager(bool videoReady) {
        GameObject* go = program.world().create("AdManager");
        go->keepAcrossLoads();
        auto* ad = go->addComponent<AdManager>();
        if (videoReady) test::SandboxAds::install(go);
        return ad;
    }
    // A reward video loaded, offered by `offer`, and watched to its reward.
    void watched(const std::function<void()>& offer) {
        ASSERT_TRUE(test::SandboxAds::ready(*program));
        // a card closed just before holds the screen a moment: a player's next tap comes after
        for (int frame = 0; OverlayService::current().blocks(0); ++frame) {
            // At 0.02 s a frame this allows 12 s. The limit turns a card that never lets go into a
            // failure instead of an endless loop.
            ASSERT_LT(frame, 600) << "the closed card still holds the screen";
            frames(1);
        }
        offer();
        ASSERT_TRUE(test::SandboxAds::watch(*program));
    }
    static UpgradePage* page() { return UpgradePage::instance.get(); }
    static LevelselectionPage* levels() { return LevelselectionPage::instance.get(); }
    // A finger on the middle of the widget, lifted a frame later.
    void tap(GameObject* widget) {
        ASSERT_NE(widget, nullptr);
        // The centre is worked out before the finger goes down, since the press may move or close
        // the widget. Down and up each get a frame of their own, so one tap moves the game on by
        // two frames, 0.04 s.
        const Vec2 at = static_cast<RectTransform*>(widget->transform())->screenRect().center();
        InputDriver::touchBegin(0, at);
        frames(1);
        InputDriver::touchEnd(0, at);
        frames(1);
    }
    void tap(const Component* owner, const char* path) { tap(under(owner, path)); }
    // The text of the action button tells the state of the gun on show: PLAY when it is unlocked,
    // otherwise its price or the offer of a video.
    std::string action() { return page()->PlayText->text(); }
};

// Nothing is written to the prefs first, so the values checked are the ones the page itself
// stores: one level unlocked, and a star string with one '0' for each of the 60 levels.
TEST_F(ShippedMenu, AFreshInstallHasLevelOneOpenAndEveryOtherLevelLocked) {
    openLevelSelection();
    LevelselectionPage& p = *levels();
    EXPECT_EQ(LevelselectionPage::totallevels, 60);
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK", 0), 1);
    EXPECT_EQ(Prefs::getString("LevelStarsData"), std::string(60, '0'));
    ASSERT_EQ(p.AllLevels.size(), 60u);
    GameObject* first = p.AllLevels[0].get();
    EXPECT_TRUE(shown(first, "Unlock"));
    EXPECT_EQ(under(first, "Unlock/LevelNo")->getComponent<Text>()->text(), "1");
    EXPECT_FALSE(shown(first, "Lock"));
    EXPECT_FALSE(shown(first, "Completed"));
    for (int level = 2; level <= 60; ++level) {
        // Levels count from 1 and the list from 0, so level 2 is entry 1. The same shift is used
        // wherever AllLevels is read.
        GameObject* e = p.AllLevels[static_cast<std::size_t>(level - 1)].get();
        EXPECT_TRUE(shown(e, "Lock")) << level;
        EXPECT_FALSE(shown(e, "Unlock")) << level;
        EXPECT_FALSE(shown(e, "Completed")) << level;
    }
    // no slide on the first level: the pointer sits on entry 1 at once
    EXPECT_EQ(Tween::count(p.pointer->gameObject()), 0);
    EXPECT_NEAR(p.pointer->position().x, first->transform()->position().x, 0.01f);
    EXPECT_NEAR(p._scrollbar->value(), 0.0f, 1e-4f) << "1/60 - 0.0167 is just below 0";
}

// Sets up a player who has finished three levels and has level 4 open. The prefs are written
// before the page opens, because the page lays out its entries and starts the pointer's slide on
// opening.
TEST_F(ShippedMenu, FinishedLevelsShowTheirStarsAndThePointerSlidesToTheNewest) {
    // what the level complete page leaves after levels 1-3 with 3, 1 and 2 stars
    Prefs::setInt("LEVELSUNLOCK", 4);
    StoreManager::writeStars(1, 3);
    StoreManager::writeStars(2, 1);
    StoreManager::writeStars(3, 2);
    openLevelSelection();
    LevelselectionPage& p = *levels();
    const Sprite full = p.CompletedStar;
    const int expected[] = {3, 1, 2};
    for (int level = 1; level <= 3; ++level) {
        GameObject* e = p.AllLevels[static_cast<std::size_t>(level - 1)].get();
        EXPECT_TRUE(shown(e, "Completed")) << level;
        EXPECT_FALSE(shown(e, "Unlock")) << level;
        EXPECT_FALSE(shown(e, "Lock")) << level;
        for (int s = 1; s <= 3; ++s) {
            const std::string star = "Star_" + std::to_string(s);
            // Star s carries the full sprite exactly when s is not above the level's stars. Level
            // 2 has one star, so Star_1 must match and Star_2 and Star_3 must not.
            EXPECT_EQ(under(e, star.c_str())->getComponent<Image>()->sprite() == full,
                      s <= expected[level - 1])
                << "level " << level << " " << star;
        }
    }
    GameObject* fourth = p.AllLevels[3].get();
    EXPECT_TRUE(shown(fourth, "Unlock"));
    EXPECT_EQ(under(fourth, "Unlock/LevelNo")->getComponent<Text>()->text(), "4");
    EXPECT_TRUE(shown(p.AllLevels[4].get(), "Lock"));

    // level 3, finished last, pops its two stars in; the pointer starts on 3 and ends on 4
    EXPECT_FLOAT_EQ(under(p.AllLevels[2].get(), "Star_1")->transform()->localScale().x, 0);
    EXPECT_NEAR(p.pointer->position().x, p.AllLevels[2]->transform()->position().x, 1.0f);
    runFor(1.5f);
    EXPECT_NEAR(p.pointer->position().x, fourth->transform()->position().x, 0.5f);
    EXPECT_EQ(p.pointer->parent(), p.AllLevels[4]->transform()) << "put under the first locked level";
    EXPECT_FLOAT_EQ(under(p.AllLevels[2].get(), "Star_2")->transform()->localScale().x, 1);
    // For four unlocked levels this is 0.06667 - 0.0167, about 0.04997.
    EXPECT_NEAR(p._scrollbar->value(), 4.0f / 60 - 0.0167f, 1e-5f);
    // the row is scrolled so the finished levels and the newest one are all on screen
    for (int level = 1; level <= 4; ++level) {
        const Rect r =
            static_cast<RectTransform*>(p.AllLevels[static_cast<std::size_t>(level - 1)]->transform())
                ->screenRect();
        EXPECT_TRUE(r.x >= 0 && r.xMax() <= Screen::width()) << level;
    }
    // and the bar scrolls it: at the far end the last level is on screen and the first is not
    p._scrollbar->setValue(1);
    // The whole width of the entry has to lie on the screen; one cut off at either edge does not
    // count.
    const auto onScreen = [&](int level) {
        const Rect r =
            static_cast<RectTransform*>(p.AllLevels[static_cast<std::size_t>(level - 1)]->transform())
                ->screenRect();
        return r.x >= 0 && r.xMax() <= Screen::width();
    };
    EXPECT_TRUE(onScreen(60));
    EXPECT_FALSE(onScreen(1));
}

// Opens level selection with an unlocked count above, at and below the allowed range and expects
// the stored pref itself to be corrected: 75 becomes 60, while 0 and -3 become 1. The same runs
// check that a star string that is too short is filled up.
TEST(ShippedMenuLevels, UnlockedCountsOutsideTheLevelsAreBroughtBackInRange) {
    struct Case {
        int stored;
        int kept;
    };
    for (const Case c : {Case{75, 60}, Case{60, 60}, Case{0, 1}, Case{-3, 1}}) {
        test::TestProgram run;
        content::installAll(*run);
        Prefs::setInt("LEVELSUNLOCK", c.stored);
        // The escape is the single character with code 3, not the digit. It must stay in first
        // place, with 59 zeros added behind it to reach the 60 levels.
        Prefs::setString("LevelStarsData", "\3"); // shorter than the levels
        UIManager::isFromIngame = true;
        run->scenes().load("UI");
        run->runFor(1.0f, kFrame);
        EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK", 0), c.kept) << c.stored;
        EXPECT_EQ(Prefs::getString("LevelStarsData"), "\3" + std::string(59, '0')) << c.stored;
        LevelselectionPage& p = *LevelselectionPage::instance;
        EXPECT_TRUE(shown(p.AllLevels[static_cast<std::size_t>(c.kept - 1)].get(), "Unlock")) << c.stored;
        // With all 60 levels open, index 60 would lie past the end of the list, so that case
        // checks the pointer's parent instead.
        if (c.kept < 60) {
            EXPECT_TRUE(shown(p.AllLevels[static_cast<std::size_t>(c.kept)].get(), "Lock")) << c.stored;
        } else {
            EXPECT_EQ(p.pointer->parent(), p.LevelsParent->parent()) << "no locked entry to go under";
        }
    }
}

// With four levels unlocked, entry 3 is the last open one and entry 4 the first locked one. The
// locked one is tapped first, to show that it leaves both the page and CurrentLevel as they were.
TEST_F(ShippedMenu, ALockedLevelDoesNothingAndAnUnlockedOneOpensTheUpgradePage) {
    Prefs::setInt("LEVELSUNLOCK", 4);
    openLevelSelection();
    runFor(1.0f);
    tap(levels()->AllLevels[4].get()); // level 5, locked
    EXPECT_TRUE(levels()->isOpen());
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 1);
    tap(levels()->AllLevels[3].get());
    EXPECT_FALSE(levels()->isOpen());
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(page()->isOpen());
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 4);
    EXPECT_EQ(UIcontrol::Levelselected, 4);
    EXPECT_EQ(action(), "PLAY") << "opens on the highest unlocked gun, gun 0";
}

// Tries the same purchase one coin short and then with the exact price, so a wrong comparison at
// the limit shows up. At 14,999 coins nothing may change; at 15,000 the gun opens and the balance
// ends at 0.
TEST_F(ShippedMenu, BuyingAGunTakesExactlyItsPriceAndNothingWhenShort) {
    StoreManager::SET_COINS(StoreManager::GunCost[3] - 1);
    openUpgradePage();
    for (int i = 0; i < 3; ++i) {
        tap(page(), "Next");
        // The carousel ignores a tap that comes within 0.5 s of the last one. Without this wait
        // some of the three steps would be lost and the page would not reach gun 3.
        runFor(0.6f);
    }
    ASSERT_EQ(page()->Index, 3);
    EXPECT_EQ(action(), "15,000");
    EXPECT_TRUE(page()->CoinImg->activeInHierarchy());
    ASSERT_EQ(page()->GunLocks.size(), page()->AllUpgrades.size());
    EXPECT_TRUE(page()->GunLocks[3]->activeInHierarchy()) << "a gun to buy shows its padlock";
    EXPECT_FALSE(page()->GunLocks[0]->activeSelf()) << "the first gun is the player's";
    EXPECT_EQ(page()->Accuracy->text(), std::to_string(content::GunCatalog::gun(3).accuracy));

    tap(page(), "Action");
    EXPECT_EQ(StoreManager::GET_COINS(), 14999);
    // The keys in the prefs count from 1 and the page index from 0, so gun 3 is stored as Gun4.
    EXPECT_EQ(Prefs::getString("Gun4"), "Lock");
    EXPECT_EQ(action(), "15,000");

    StoreManager::SET_COINS(15000);
    tap(page(), "Action");
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    EXPECT_EQ(Prefs::getString("Gun4"), "Unlock");
    EXPECT_EQ(action(), "PLAY");
    EXPECT_FALSE(page()->CoinImg->activeInHierarchy());
    EXPECT_FALSE(page()->GunLocks[3]->activeSelf()) << "bought: the padlock goes";
    EXPECT_EQ(under(page(), "Coins")->getComponent<Text>()->text(), "0");
    // The button now reads PLAY, so the tap that bought the gun must not count as a second press.
    // These 30 frames, 0.6 s, give an unwanted scene change time to show.
    frames(30);
    EXPECT_EQ(program->scenes().activeName(), "UI") << "buying does not start the level";
}

TEST_F(ShippedMenu, TheVideoGunsAreNeverSoldAndTheCarouselStopsAtItsEnds) {
    // With this many coins a shortage cannot be what keeps the gun locked, and any coins taken for
    // it would show in the balance.
    StoreManager::SET_COINS(5000000);
    AdManager* ad = adManager(false);
    openUpgradePage();
    tap(page(), "Prev");
    EXPECT_EQ(page()->Index, 0) << "nothing before gun 0";
    tap(page(), "Next");
    tap(page(), "Next"); // within 0.5 s of the first: ignored
    EXPECT_EQ(page()->Index, 1);
    EXPECT_EQ(action(), "WATCH VIDEO TO\nUNLOCK");
    EXPECT_FALSE(page()->CoinImg->activeInHierarchy());
    tap(page(), "Action"); // no video ready
    EXPECT_EQ(Prefs::getString("Gun2"), "Lock");
    EXPECT_EQ(StoreManager::GET_COINS(), 5000000);
    // The ads arrive only now, so the same button is tried first without and then with a video,
    // and the unlock can be put down to the video.
    test::SandboxAds::install(ad->gameObject());
    watched([&] { tap(page(), "Action"); });
    EXPECT_EQ(Prefs::getString("Gun2"), "Unlock");
    EXPECT_EQ(StoreManager::GET_COINS(), 5000000) << "a video gun costs no coins";
    EXPECT_EQ(action(), "PLAY");

    // Sets the index directly instead of tapping through all the guns between. The wait after it
    // puts the next tap well clear of the earlier ones.
    page()->Index = 18;
    runFor(0.6f);
    tap(page(), "Next");
    EXPECT_EQ(page()->Index, 19);
    runFor(0.6f);
    tap(page(), "Next");
    EXPECT_EQ(page()->Index, 19) << "the last gun";
    EXPECT_EQ(page()->AllUpgrades.size(), 20u);
}

// Each video pays 1,000 more than the one before, and the third is the last until the page opens
// again. The balance is read anew in every round, so each payment is checked alone rather than as
// a sum.
TEST_F(ShippedMenu, CoinVideosPayOneTwoAndThreeThousandThenHideUntilTheNextOpening) {
    adManager(true);
    openUpgradePage();
    GameObject* video = under(page(), "CoinVideo");
    for (int paid : {1000, 2000, 3000}) {
        const int before = StoreManager::GET_COINS();
        EXPECT_EQ(page()->WatchVideoCoinText->text(), Figure::grouped(paid));
        watched([&] { tap(video); });
        EXPECT_EQ(StoreManager::GET_COINS() - before, paid);
    }
    EXPECT_FALSE(video->activeInHierarchy());
    EXPECT_EQ(page()->CoinsList.size(), 30u) << "the last video's coin burst";
    runFor(3.0f);
    EXPECT_FLOAT_EQ(page()->CoinsList[0]->transform()->localScale().x, 0) << "shrunk at the end";

    // Going to level selection and back opens the page again, which has to bring the button back
    // and start the payments over at 1,000.
    UIManager::Obj->ShowLevelSelectionPage();
    UIManager::Obj->ShowUpgradePage();
    EXPECT_TRUE(video->activeInHierarchy());
    EXPECT_EQ(page()->WatchVideoCoinText->text(), "1,000");
}

TEST_F(ShippedMenu, TheFreeGunPopupUnlocksAndShowsGunThree) {
    // The request for the popup is set before the page opens, and opening uses it up: the check
    // below finds it false, so the popup is not asked for a second time.
    UIcontrol::Showfreeunlockgun = true;
    openUpgradePage();
    EXPECT_TRUE(page()->Unlockpopup->activeInHierarchy());
    EXPECT_FALSE(UIcontrol::Showfreeunlockgun);
    tap(under(page()->Unlockpopup.get(), "Claim"));
    EXPECT_FALSE(page()->Unlockpopup->activeInHierarchy());
    EXPECT_EQ(Prefs::getString("Gun4"), "Unlock");
    EXPECT_EQ(page()->Index, 3);
    EXPECT_TRUE(page()->AllUpgrades[3]->activeInHierarchy());
    EXPECT_EQ(action(), "PLAY");
}

// From level selection through the upgrade page into the level with the chosen gun.
TEST_F(ShippedMenu, PlayingWithGunThreeLoadsTheLevelAndTheRigHoldsDrawsAndFiresIt) {
    Prefs::setInt("LEVELSUNLOCK", 5);
    // Both guns are unlocked before the page opens. It opens on 7, the higher one, and four steps
    // back lead to gun 3, which shows that the chosen gun and not the highest goes into the level.
    UpgradePage::UnlockGun(3);
    UpgradePage::UnlockGun(7); // the highest unlocked gun is where the page opens
    openLevelSelection();
    runFor(1.0f);
    tap(levels()->AllLevels[4].get()); // level 5, played in "THEME1"
    ASSERT_TRUE(page()->isOpen());
    ASSERT_EQ(page()->Index, 7);
    for (int i = 0; i < 4; ++i) {
        tap(page(), "Prev");
        runFor(0.6f);
    }
    ASSERT_EQ(page()->Index, 3);
    tap(page(), "Action");
    EXPECT_EQ(playercontroller::Gunindexvalue, 3);
    // Gives the change of scene up to 200 frames, 4 s, and stops as soon as the level is active.
    // The ASSERT below then tells a slow change from one that never comes.
    for (int i = 0; i < 200 && program->scenes().activeName() != "THEME1"; ++i) frames(1);
    ASSERT_EQ(program->scenes().activeName(), "THEME1");
    frames(1);

    playercontroller* rig = playercontroller::Obj.get();
    ASSERT_NE(rig, nullptr);
    ASSERT_EQ(rig->Allguns.size(), 20u);
    for (std::size_t i = 0; i < rig->Allguns.size(); ++i)
        EXPECT_EQ(rig->Allguns[i]->activeSelf(), i == 3) << "gun " << i;
    const int damage = content::GunCatalog::gun(3).damage;
    EXPECT_EQ(rig->Assignweapondamagevalue, damage);
    genericShooter* gun = rig->selectedGun();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(GenericShooter_Assault::myScript.get(), nullptr)
        << "a scoped rifle has no automatic controller";
    EXPECT_EQ(program.world().find("Shootbutton"), nullptr);

    runFor(6.5f); // the intro and the reload it ends with
    // the weapon camera draws the held gun's parts, and only they are on its layer
    Camera* weapon = rig->Weaponcam.get();
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(weapon->enabled());
    int drawn = 0;
    // Takes every active renderer whose layer the weapon camera draws and requires it to belong to
    // the held gun, so a scene object on that layer is named in the failure.
    for (MeshRenderer* r : program.world().findComponents<MeshRenderer>())
        if (r->gameObject()->activeInHierarchy() &&
            weapon->cullingMask().contains(r->gameObject()->layer())) {
            EXPECT_TRUE(r->transform()->isChildOf(gun->transform())) << r->gameObject()->name();
            ++drawn;
        }
    // The loop above would also pass if nothing were drawn at all; this lower limit rules that
    // out.
    EXPECT_GE(drawn, 5);
    // In viewport coordinates the picture runs from 0 to 1 on both axes and z is the distance in
    // front of the camera, so the checks say that the gun is ahead of the near plane and inside
    // the picture.
    const Vec3 seen = weapon->worldToViewportPoint(gun->transform()->position());
    EXPECT_GT(seen.z, weapon->nearClip());
    EXPECT_TRUE(seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1) << "in front of the weapon camera";

    // one shot: the gun's damage goes to the shot resolver and a bullet is spent
    raycastfire* resolver = rig->Maincam->gameObject()->getComponent<raycastfire>();
    ASSERT_NE(resolver, nullptr);
    EXPECT_EQ(resolver->Damagevalue, damage);
    const int bullets = gun->currentammo;
    // Pressing raises the rifle and letting go fires it. The 1.3 s between is longer than it takes
    // to be ready, and the count of bullets is taken before the press so that exactly one must be
    // missing afterwards.
    rig->MouseDownfunc();
    runFor(1.3f);
    ASSERT_TRUE(genericShooter::Readytoshootnow);
    rig->MouseUpfunc();
    frames(1);
    EXPECT_FLOAT_EQ(resolver->damage, static_cast<float>(damage));
    EXPECT_EQ(gun->currentammo, bullets - 1);
}

// The assault rifle chosen on the page is the automatic rifle in the level: its own model,
// damage and magazine, fired by holding the HUD's FIRE button at ten rounds a second.
TEST_F(ShippedMenu, PlayingWithAnAssaultRifleHoldsItAndFIREEmptiesItsMagazineAtItsRate) {
    const int chosen = 7; // "RAPTOR": a magazine of 25
    ASSERT_EQ(content::GunCatalog::gun(chosen).kind, content::GunCatalog::Kind::Assault);
    const int magazine = content::AssaultRig::magazineOf(chosen);
    ASSERT_EQ(magazine, 25);
    const int damage = content::GunCatalog::gun(chosen).damage;
    Prefs::setInt("LEVELSUNLOCK", 5);
    UpgradePage::UnlockGun(chosen);
    openLevelSelection();
    runFor(1.0f);
    tap(levels()->AllLevels[4].get());
    ASSERT_TRUE(page()->isOpen());
    ASSERT_EQ(page()->Index, chosen);
    ASSERT_EQ(action(), "PLAY");
    tap(page(), "Action");
    for (int i = 0; i < 200 && program->scenes().activeName() != "THEME1"; ++i) frames(1);
    ASSERT_EQ(program->scenes().activeName(), "THEME1");
    frames(1);

    playercontroller* rig = playercontroller::Obj.get();
    ASSERT_NE(rig, nullptr);
    for (std::size_t i = 0; i < rig->Allguns.size(); ++i)
        EXPECT_EQ(rig->Allguns[i]->activeSelf(), static_cast<int>(i) == chosen) << "gun " << i;
    GenericShooter_Assault* gun = GenericShooter_Assault::myScript.get();
    ASSERT_NE(gun, nullptr);
    // Each gun type publishes its controller in a static myScript. For an assault rifle this one
    // must sit under the chosen entry, while the scoped one stays null.
    EXPECT_TRUE(gun->transform()->isChildOf(rig->Allguns[chosen]->transform()));
    EXPECT_EQ(rig->selectedGun(), nullptr) << "no scoped controller on it";
    EXPECT_EQ(genericShooter::myScript.get(), nullptr);
    EXPECT_EQ(rig->Assignweapondamagevalue, damage);
    EXPECT_FLOAT_EQ(gun->damage, static_cast<float>(damage));
    EXPECT_EQ(gun->currentammo, magazine);
    // the held model is the catalogue's: the magazine that drops out is its magazine
    GameObject* clip = under(gun, "Aim/Magazine");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(gun->clipShell.get(), clip->transform());
    for (const content::GunCatalog::Part& p : content::GunCatalog::parts(chosen)) {
        GameObject* drawnPart = under(gun, ("Aim/" + p.name).c_str());
        ASSERT_NE(drawnPart, nullptr) << p.name;
        EXPECT_EQ(drawnPart->transform()->localScale(), p.size) << p.name;
        EXPECT_EQ(drawnPart->getComponent<MeshRenderer>()->material()->color, p.color) << p.name;
    }

    runFor(6.5f); // the intro
    ASSERT_TRUE(playercontroller::IsIntrofinished);
    // the weapon camera draws this rifle's parts and nothing else
    Camera* weapon = rig->Weaponcam.get();
    int drawn = 0;
    for (MeshRenderer* r : program.world().findComponents<MeshRenderer>())
        if (r->enabled() && r->gameObject()->activeInHierarchy() &&
            weapon->cullingMask().contains(r->gameObject()->layer())) {
            EXPECT_TRUE(r->transform()->isChildOf(gun->transform())) << r->gameObject()->name();
            ++drawn;
        }
    EXPECT_GE(drawn, 5);
    const Vec3 seen = weapon->worldToViewportPoint(gun->transform()->position());
    EXPECT_TRUE(seen.z > 0 && seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1) << "in view";

    raycastfire* resolver = rig->Maincam->gameObject()->getComponent<raycastfire>();
    ASSERT_NE(resolver, nullptr);
    EXPECT_FLOAT_EQ(resolver->damage, static_cast<float>(damage)) << "the rounds carry the gun's damage";
    // The reserve is noted before the first round, because the reload takes a whole magazine from
    // it.
    const int reserve = gun->ammo;
    GameObject* fire = program.world().find("Shootbutton");
    ASSERT_NE(fire, nullptr);
    const Vec2 at = static_cast<RectTransform*>(fire->transform())->screenRect().center();
    // Finger 1 stays down until the magazine has been emptied, so every round after the first
    // comes from holding the button, not from new presses.
    InputDriver::touchBegin(1, at);
    frames(1);
    EXPECT_EQ(gun->shotsFired(), 1) << "the press fires at once";
    runFor(0.999f);
    // One round for the press and ten more in the second that follows make 11, which leaves 25 -
    // 11 = 14 in the magazine.
    EXPECT_EQ(gun->shotsFired(), 11) << "then a round every 0.1 s";
    EXPECT_EQ(gun->currentammo, magazine - 11);
    // Starts at 1 for the second already played. The limit of 5 s ends the loop if the rifle stops
    // firing early.
    float t = 1.0f;
    while (gun->shotsFired() < magazine && t < 5) {
        frames(1);
        t += kFrame;
    }
    // The first of 25 rounds leaves at once, so only 24 gaps count: 24 x 0.1 s = 2.4 s, with two
    // frames to spare either way.
    EXPECT_NEAR(t, (magazine - 1) * GenericShooter_Assault::kShotGate, 2 * kFrame);
    // the last round of the magazine starts the reload from the reserve
    EXPECT_TRUE(gun->reloading());
    // The rounds move over when the reload starts, not when it ends: the magazine reads 25 again
    // while reloading is still true, and the reserve is already 25 lower.
    EXPECT_EQ(gun->currentammo, magazine);
    EXPECT_EQ(gun->ammo, reserve - magazine);
    EXPECT_FALSE(clip->activeSelf()) << "the magazine is out";
    InputDriver::touchEnd(1, at);
    frames(1);
    // The count is compared with the one at release, since the reload that is still running ends
    // within the next 3 s and a full rifle must stay silent too.
    const int released = gun->shotsFired();
    runFor(3);
    EXPECT_EQ(gun->shotsFired(), released) << "nothing once FIRE is up";
    EXPECT_TRUE(clip->activeSelf());
}

// Every gun of the catalogue held in a level: the controller of its kind with the gun's
// model and damage; only an assault rifle brings FIRE, Zoom, the crosshair and free look,
// and only a scoped rifle keeps the touch aim.
TEST(ShippedLevel, EachGunIsHeldOnTheControllerOfItsKindWithItsOwnModelAndDamage) {
    for (int i = 0; i < content::GunCatalog::kCount; ++i) {
        test::TestProgram run;
        content::installAll(*run);
        const content::GunCatalog::Gun& spec = content::GunCatalog::gun(i);
        const bool assault = spec.kind == content::GunCatalog::Kind::Assault;
        // The gun and the level are both set before the load, because the scene builds the rig for
        // them. A new program for each gun keeps the objects of the last one out of the next.
        playercontroller::Gunindexvalue = i;
        UIcontrol::Levelselected = 5;
        run->scenes().load("THEME1");
        run->runFrames(2, kFrame);
        playercontroller& rig = *playercontroller::Obj;
        GameObject* entry = rig.selectedEntry();
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->name(), "Gun" + std::to_string(i + 1));
        GameObject* model = under(entry, "Model");
        ASSERT_NE(model, nullptr) << i;
        // The two checks use opposite conditions, so a model with both controllers fails, and so
        // does one with neither.
        EXPECT_EQ(model->getComponent<GenericShooter_Assault>() != nullptr, assault) << i;
        EXPECT_EQ(model->getComponent<genericShooter>() != nullptr, !assault) << i;
        for (const content::GunCatalog::Part& p : content::GunCatalog::parts(i)) {
            GameObject* part = under(model, ("Aim/" + p.name).c_str());
            ASSERT_NE(part, nullptr) << i << " " << p.name;
            EXPECT_EQ(part->transform()->localScale(), p.size) << i << " " << p.name;
            EXPECT_EQ(part->getComponent<MeshRenderer>()->material()->color, p.color) << i << " " << p.name;
        }
        raycastfire* resolver = rig.Maincam->gameObject()->getComponent<raycastfire>();
        if (assault) {
            GenericShooter_Assault* gun = GenericShooter_Assault::myScript.get();
            ASSERT_EQ(gun, model->getComponent<GenericShooter_Assault>()) << i;
            EXPECT_FLOAT_EQ(gun->damage, static_cast<float>(spec.damage)) << i;
            EXPECT_FLOAT_EQ(resolver->damage, static_cast<float>(spec.damage)) << i;
            EXPECT_EQ(gun->currentammo, content::AssaultRig::magazineOf(i)) << i;
            // The reserve is ten magazines: a rifle that holds 25 starts with 250.
            EXPECT_EQ(gun->ammo, 10 * gun->currentammo) << i;
        } else {
            EXPECT_EQ(GenericShooter_Assault::myScript.get(), nullptr) << i;
            ASSERT_EQ(rig.selectedGun(), model->getComponent<genericShooter>()) << i;
            EXPECT_FLOAT_EQ(rig.selectedGun()->damage, static_cast<float>(spec.damage)) << i;
        }
        EXPECT_EQ(rig.Assignweapondamagevalue, spec.damage) << i;
        EXPECT_EQ(run.world().find("Shootbutton") != nullptr, assault) << i;
        EXPECT_EQ(run.world().find("Zoom") != nullptr, assault) << i;
        EXPECT_EQ(rig.Maincam->gameObject()->getComponent<Touchcam>() != nullptr, assault) << i;
        EXPECT_EQ(rig.Maincam->gameObject()->getComponent<CameraControllesAssaults>()->enabled(), !assault)
            << i;
        EXPECT_EQ(UIcontrol::Obj->Crosshair->gameObject()->activeSelf(), assault) << i;
    }
}

// Deeper magazines hold more rounds, and every assault rifle reloads a whole magazine.
TEST(GunCatalog, AssaultMagazinesGrowWithTheirDepth) {
    int last = 0;
    float depth = 0;
    for (int i = 0; i < content::GunCatalog::kCount; ++i) {
        if (content::GunCatalog::gun(i).kind != content::GunCatalog::Kind::Assault) continue;
        const int rounds = content::AssaultRig::magazineOf(i);
        EXPECT_GE(rounds, 20) << i;
        // Compares each assault rifle with the one before it in catalogue order, and only when its
        // magazine is deeper. Equal or shallower ones have no rule between them here, and the
        // first is measured against 0.
        if (content::GunCatalog::gun(i).magazine > depth) {
            EXPECT_GT(rounds, last) << i;
        }
        last = rounds;
        depth = content::GunCatalog::gun(i).magazine;
    }
}

// Runs the level without a choice from the page, where the held gun follows from what is unlocked,
// and once with a choice, which wins: gun 4 is unlocked but 2 is chosen, so 2 is held. Unlocking
// 17 gives 14, so the default is not just the highest number unlocked.
TEST(ShippedLevel, WithNoGunChosenTheLevelHoldsTheDefaultGun) {
    struct Case {
        int unlock; // besides gun 0; -1 for none
        int chosen; // -1: not chosen on the page
        int held;
    };
    for (const Case c : {Case{-1, -1, 0}, Case{4, -1, 4}, Case{17, -1, 14}, Case{4, 2, 2}}) {
        test::TestProgram run;
        content::installAll(*run);
        if (c.unlock >= 0) {
            StoreManager::Gethighestgununlocked(); // writes the keys
            UpgradePage::UnlockGun(c.unlock);
        }
        // With -1 the static is left alone, so the level has to find the gun itself and write it
        // back, which the check after the frames reads.
        if (c.chosen >= 0) playercontroller::Gunindexvalue = c.chosen;
        UIcontrol::Levelselected = 1;
        run->scenes().load("THEME1");
        run->runFrames(2, kFrame);
        ASSERT_NE(playercontroller::Obj.get(), nullptr);
        EXPECT_EQ(playercontroller::Gunindexvalue, c.held) << c.unlock << " " << c.chosen;
        ASSERT_NE(playercontroller::Obj->selectedEntry(), nullptr);
        EXPECT_TRUE(playercontroller::Obj->selectedEntry()->activeInHierarchy());
    }
}

// Follows the offer until it has nothing left to give. With guns 10 and 11 unlocked it must name
// 14, and once 14 is open too it refuses to open at all.
TEST_F(ShippedMenu, TheLevelsGunOfferShowsTheFirstLockedGunInRotatingLayouts) {
    UIcontrol::Levelselected = 1;
    program->scenes().load("THEME1");
    frames(2);
    Watchvideoupgradescript* offer = Watchvideoupgradescript::Obj.get();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->isOpen());
    StoreManager::Gethighestgununlocked();
    UpgradePage::UnlockGun(10);
    UpgradePage::UnlockGun(11);
    ASSERT_TRUE(offer->Open(Watchvideopopuptype::Levelcompeltebased));
    EXPECT_EQ(offer->_val, 14);
    EXPECT_TRUE(offer->isOpen());
    // The layout number is kept in the prefs and moves on with each opening: 1 after the first and
    // 0 after the second.
    EXPECT_EQ(Prefs::getInt("Watchvideoupgradepopup", -1), 1);
    for (const Ref<GameObject>& b : offer->Allclaimsbuttons) EXPECT_FALSE(b->activeSelf());
    // The claim buttons start hidden and must all be there 5.1 s after the offer opened.
    runFor(5.1f);
    for (const Ref<GameObject>& b : offer->Allclaimsbuttons) EXPECT_TRUE(b->activeSelf());

    offer->Closebuttonfunction();
    EXPECT_FALSE(offer->isOpen());
    ASSERT_TRUE(offer->Open(Watchvideopopuptype::Levelcompeltebased));
    EXPECT_EQ(Prefs::getInt("Watchvideoupgradepopup", -1), 0) << "wraps after the last layout";
    EXPECT_FALSE(offer->Open(Watchvideopopuptype::None));

    UpgradePage::UnlockGun(14);
    offer->Closebuttonfunction();
    EXPECT_FALSE(offer->Open(Watchvideopopuptype::Levelcompeltebased)) << "all three are unlocked";
    EXPECT_FALSE(offer->isOpen());
}

// Presses the offer's video button first without ads and then with them. Without a video the gun
// stays locked and the offer stays open, so the player can try again.
TEST_F(ShippedMenu, TheGunOfferUnlocksItsGunForAVideoAndHoldsItNext) {
    AdManager* ad = adManager(false);
    UIcontrol::Levelselected = 1;
    program->scenes().load("THEME1");
    frames(2);
    Watchvideoupgradescript* offer = Watchvideoupgradescript::Obj.get();
    StoreManager::Gethighestgununlocked();
    EXPECT_FALSE(ad->Sessionpopupopened);
    ASSERT_TRUE(offer->Open(Watchvideopopuptype::Levelcompeltebased));
    EXPECT_TRUE(ad->Sessionpopupopened) << "the offer marks the launch as having shown a popup";
    offer->WatchvideoUpgradebuttonfunction();
    EXPECT_EQ(Prefs::getString("Gun11"), "Lock") << "no video, no gun";
    EXPECT_TRUE(offer->isOpen());
    test::SandboxAds::install(ad->gameObject());
    watched([&] { offer->WatchvideoUpgradebuttonfunction(); });
    EXPECT_EQ(Prefs::getString("Gun11"), "Unlock");
    // The offered gun is also made the selected one. Index 10 here is the gun that the prefs call
    // Gun11.
    EXPECT_EQ(playercontroller::Gunindexvalue, 10);
    EXPECT_FALSE(offer->isOpen());
}

TEST_F(ShippedMenu, TheSettingsPageHasItsRatePrivacyAndTermsButtons) {
    adManager(false);
    program->scenes().load("UI");
    frames(1);
    UIManager::Obj->ShowSettingPage();
    // Every tap below finds its widget from the page's own object, so a button that has been moved
    // or renamed fails the null check in tap.
    Component* settings = UIManager::Obj->_settingpage.get();
    tap(under(settings, "RateUs"));
    EXPECT_TRUE(Log::contains("The rating popup is not in this build; skipped"));
    tap(under(settings, "Privacy"));
    GameObject* box = under(settings, "PrivacyBox");
    // The box has to be open before its own buttons are tapped, so the test stops here if it is
    // not.
    ASSERT_TRUE(box->activeInHierarchy());
    tap(under(settings, "PrivacyBox/PrivacyPolicy"));
    EXPECT_TRUE(Log::contains("privacypolicy button click url=https://marksman.example/privacy"));
    tap(under(settings, "PrivacyBox/Terms"));
    EXPECT_TRUE(Log::contains("Termsofservice button click url=https://marksman.example/terms"));
    tap(under(settings, "PrivacyBox/Close"));
    EXPECT_FALSE(box->activeInHierarchy());
}

// Every gun looks different from every other: no two share the same shape and colours.
TEST(GunCatalog, EveryGunIsADistinctModel) {
    for (int a = 0; a < content::GunCatalog::kCount; ++a)
        for (int b = a + 1; b < content::GunCatalog::kCount; ++b) {
            const auto pa = content::GunCatalog::parts(a), pb = content::GunCatalog::parts(b);
            // Models with different numbers of parts are distinct at once. Otherwise parts at the
            // same place are compared by name, size and colour, and the loop stops at the first
            // difference, so one changed colour is enough.
            bool same = pa.size() == pb.size();
            for (std::size_t i = 0; same && i < pa.size(); ++i)
                same = pa[i].name == pb[i].name && pa[i].size == pb[i].size && pa[i].color == pb[i].color;
            EXPECT_FALSE(same) << a << " and " << b;
        }
}

} // namespace

namespace {

// A scoped rifle held, raised and fired in a level: it looks through its own scope camera
// under the black overlay, and only that scope camera exists.
TEST(ShippedLevel, AScopedRifleAimsThroughItsOwnScope) {
    test::TestProgram run;
    content::installAll(*run);
    const int held = 3;
    playercontroller::Gunindexvalue = held;
    UIcontrol::Levelselected = 5;
    LevelselectionPage::CurrentLevel = 5;
    run->scenes().load("THEME1");
    run->runFor(6.5f, kFrame);
    playercontroller& rig = *playercontroller::Obj;
    // The reference needs a scoped rifle to be held: for an assault rifle selectedGun gives null.
    // Gun 3 is a scoped one.
    genericShooter& gun = *rig.selectedGun();
    EXPECT_EQ(gun.Currentguntype, genericShooter::Guntype::Snipertype);
    ASSERT_NE(gun.Scopecamera.get(), nullptr);
    EXPECT_NE(gun.Scopecamera.get(), rig.Weaponcam->gameObject());
    int scopes = 0;
    // Cameras are counted by name over the whole world, so a scope camera left by one of the rig's
    // other guns would raise the count above 1.
    for (Camera* c : run.world().findComponents<Camera>())
        if (c->gameObject()->name() == "ScopeCamera") ++scopes;
    EXPECT_EQ(scopes, 1);

    rig.MouseDownfunc();
    run->runFor(1.3f, kFrame);
    ASSERT_TRUE(genericShooter::Readytoshootnow);
    // With the rifle raised the black overlay is on and the HUD crosshair off. Both are checked
    // before the trigger is let go, while the player is still looking through the scope.
    EXPECT_TRUE(gun.Blackpatch && gun.Blackpatch->activeSelf());
    EXPECT_FALSE(UIcontrol::Obj->Crosshair->gameObject()->activeSelf());
    const int bullets = gun.currentammo;
    rig.MouseUpfunc();
    run->runFrames(1, kFrame);
    EXPECT_EQ(gun.currentammo, bullets - 1);
    EXPECT_EQ(raycastfire::Showhitcamerastats, content::GunCatalog::gun(held).hitCamera);
}

} // namespace

namespace {

// The entrances replay at every opening: the title drops in from above, a gun's name fades
// in as the gun slides; the gun variant moves only when asked and in world space.
TEST_F(ShippedMenu, PageEntrancesPlayEachTimeThePageOpens) {
    openUpgradePage();
    GameObject* title = under(page(), "Title");
    // The resting height comes from the effect component, because the title itself has already
    // been moved away from it when the page opens.
    const float rest = title->getComponent<MoveEffectHandler>()->_InitialPosition.y;
    Text* name = under(page()->AllUpgrades[0].get(), "Name")->getComponent<Text>();
    for (int opening = 0; opening < 2; ++opening) {
        frames(1);
        // One frame after opening, the title must still be more than 500 above its place and the
        // name nearly transparent. A second later both have arrived, and the second round proves
        // that the entrance starts over.
        EXPECT_GT(title->transform()->localPosition().y, rest + 500) << opening;
        EXPECT_LT(name->color().a, 0.2f) << opening;
        runFor(1.0f);
        EXPECT_NEAR(title->transform()->localPosition().y, rest, 0.01f) << opening;
        EXPECT_FLOAT_EQ(name->color().a, 1) << opening;
        UIManager::Obj->ShowLevelSelectionPage();
        UIManager::Obj->ShowUpgradePage();
    }

    GameObject* part = program.world().create("Part");
    part->transform()->setPosition({2, 1, 0});
    auto* gun = part->addComponent<MoveEffectHandlerGun>();
    gun->_moveMode = eMOVE_MODE::Left;
    gun->defaultValue = 3;
    frames(2);
    EXPECT_EQ(part->transform()->position(), (Vec3{2, 1, 0})) << "enabling does not move it";
    gun->ShowGunAssembleAnim();
    frames(1);
    // The part rests at x = 2 and is moved only by the call above: a frame later it must be left
    // of 0, and within a second back at 2.
    EXPECT_LT(part->transform()->position().x, 0);
    runFor(1.0f);
    EXPECT_NEAR(part->transform()->position().x, 2, 1e-4f);
}

} // namespace
