/*
 * Plays the ways a level can end and checks the scene, level number, flags and saved values that
 * follow. Most tests call playLevel to load the scene for a level and then press, which invokes a
 * UIcontrol method by name and runs a frame. UIcontrol::Obj is the HUD of the scene now loaded, so
 * it must be fetched again after a load. The level number, weather flags and count of continued
 * levels are static and carry over from one scene to the next.
 */
#include <gtest/gtest.h>

#include "ads/core/AdManager.h"
#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/LevelHud.h"
#include "gamesupport/SandboxAds.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/ui/Image.h"
#include "support/TestProgram.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/Page.h"

using namespace mk;

namespace {

// The three level scenes hold a HUD each; the menu scene is empty. Buttons are pressed from
// inside a frame, as the interface presses them, so the scene change happens at its end.
struct Outcome : ::testing::Test {
    test::TestProgram program;
    void SetUp() override {
        auto& s = program->scenes();
        s.registerScene("UI", 1, [](World&) {});
        // The names must match what levelSceneName returns, because playLevel loads scenes by
        // name.
        for (auto [name, index] : {std::pair{"THEME1", 2}, {"THEME2", 3}, {"THEME3", 4}})
            s.registerScene(name, index, [](World& w) {
                test::LevelHud::build(w);
                w.create("target")->addComponent<AIBasescript>();
            });
    }
    void playLevel(int level) {
        UIcontrol::Levelselected = level;
        // Both statics hold the level number and are set together, before the load, so the new
        // scene starts with them in step.
        LevelselectionPage::CurrentLevel = level;
        program->scenes().load(UIcontrol::levelSceneName(level));
        program->frame(0.02f);
    }
    void press(const char* button) {
        // A failed ASSERT only leaves this helper; the calling test goes on.
        ASSERT_TRUE(UIcontrol::Obj);
        UIcontrol::Obj->invoke(button, 0);
        program->frame(0.02f);
    }
    std::string scene() { return program->scenes().activeName(); }
};

TEST_F(Outcome, LevelScenesFollowTheLevelNumber) {
    // The order is not a plain cycle of three: levels 4 to 6 run THEME2, THEME1, THEME3, so the
    // scene cannot be taken from the remainder alone.
    const char* expected[] = {"THEME1", "THEME2", "THEME3", "THEME2", "THEME1",
                              "THEME3", "THEME1", "THEME2", "THEME3"};
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(UIcontrol::levelSceneName(n), expected[n - 1]) << n;
    EXPECT_EQ(UIcontrol::levelSceneName(60), "THEME3");
}

TEST_F(Outcome, NextLoadsTheNextLevelsSceneAndFlipsTheWeatherOfTheSceneLeft) {
    playLevel(4);
    ASSERT_EQ(scene(), "THEME2");
    press("LC_Next");
    EXPECT_EQ(scene(), "THEME1");
    EXPECT_EQ(UIcontrol::Levelselected, 5);
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 5);
    // Both weather flags start true. Leaving THEME2 turns off only the snow, and leaving THEME1
    // later turns off only the rain.
    EXPECT_TRUE(UIcontrol::Showrain);
    EXPECT_FALSE(UIcontrol::Showsnow); // left THEME2
    press("LC_Next");
    EXPECT_EQ(scene(), "THEME3");
    EXPECT_FALSE(UIcontrol::Showrain); // left THEME1
    press("LC_Next");
    EXPECT_EQ(scene(), "THEME1");      // level 7
    EXPECT_FALSE(UIcontrol::Showrain); // leaving THEME3 flips neither
    EXPECT_FALSE(UIcontrol::Showsnow);
    EXPECT_TRUE(Log::contains("ContinueLevelCount:===3"));
}

TEST_F(Outcome, NextOnTwelveWithGunFourLockedGoesToTheUpgradePage) {
    // Gun4 is never unlocked here, which is what sends the player to the upgrade page. The level
    // number still moves on to 13.
    playLevel(12);
    press("LC_Next");
    EXPECT_EQ(scene(), "UI");
    EXPECT_TRUE(UIcontrol::Showupgrade);
    EXPECT_TRUE(UIcontrol::Showfreeunlockgun);
    EXPECT_EQ(UIcontrol::Levelselected, 13);
}

TEST_F(Outcome, TheTenthNextInARowReturnsToTheMenu) {
    playLevel(1);
    // With Gun4 unlocked the upgrade detour cannot occur, so only the count of continued levels
    // can lead to the menu.
    Prefs::setString("Gun4", "Unlock");
    for (int i = 0; i < 9; ++i) {
        press("LC_Next");
        ASSERT_NE(scene(), "UI") << i;
    }
    EXPECT_EQ(UIcontrol::ContinueLevelCount, 9);
    press("LC_Next");
    EXPECT_EQ(scene(), "UI");
    EXPECT_EQ(UIcontrol::ContinueLevelCount, 0);
    EXPECT_EQ(UIcontrol::Levelselected, 11); // the level number advanced all the same
}

TEST_F(Outcome, NextAlwaysReturnsToTheMenuOnceEveryLevelIsUnlocked) {
    // With the unlock value at 60 the very first Next goes to the menu, although the count is far
    // below ten.
    Prefs::setInt("LEVELSUNLOCK", 60);
    playLevel(20);
    press("LC_Next");
    EXPECT_EQ(scene(), "UI");
}

TEST_F(Outcome, SkippingRaisesTheUnlockAndLeavesTheStars) {
    playLevel(3);
    Prefs::setInt("LEVELSUNLOCK", 3);
    Prefs::setString("LevelStarsData", "000000");
    auto* ads = program.world().create("AdManager")->addComponent<AdManager>();
    // The skip loads another scene once the video ends, and the ad manager has to outlive the
    // scene it was created in.
    ads->gameObject()->keepAcrossLoads();
    test::SandboxAds::install(ads->gameObject());
    ASSERT_TRUE(test::SandboxAds::ready(*program));
    press("SkipLevel");
    ASSERT_TRUE(test::SandboxAds::watch(*program));
    // Skipping level 3 raises the unlock from 3 to 4 and loads level 4, but the stars string stays
    // as it was because nothing was completed.
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK", 0), 4);
    EXPECT_EQ(Prefs::getString("LevelStarsData"), "000000");
    EXPECT_EQ(scene(), "THEME2"); // level 4
}

TEST_F(Outcome, WithoutAVideoSkipAndCoinsDoNothing) {
    playLevel(3);
    // An ad manager exists but no sandbox is installed on it, so there is no video to show and
    // both buttons must leave the scene and the balance alone.
    program.world().create("AdManager")->addComponent<AdManager>()->gameObject()->keepAcrossLoads();
    int coins = StoreManager::GET_COINS();
    press("SkipLevel");
    press("WatchVideoToGetCoins");
    EXPECT_EQ(scene(), "THEME3");
    EXPECT_EQ(StoreManager::GET_COINS(), coins);
}

TEST_F(Outcome, AResumeOfferLeftAloneFailsAfterFiveSecondsAndResumeRestoresHalfHealth) {
    playLevel(2);
    UIcontrol& ui = *UIcontrol::Obj;
    ui.ShowResuemPage();
    EXPECT_TRUE(ui.Isresumepageopened);
    program->runFor(4.9f, 0.02f);
    EXPECT_TRUE(ui.Isresumepageopened);
    program->runFor(0.2f, 0.02f);
    EXPECT_FALSE(ui.Isresumepageopened);
    // The timer is back at 5 once the offer has lapsed, so the next offer gets a full countdown.
    EXPECT_FLOAT_EQ(ui.timervalue, 5);

    GameObject* rigObject = program.world().create("MainPlayer");
    auto* rig = rigObject->addComponent<playercontroller>();
    // The player is dead with no health. Resuming clears the flag and gives 50 points, shown as a
    // bar filled to 0.5.
    rig->IsDead = true;
    rig->hitpoints = 0;
    GameObject* health = program.world().create("Health");
    ui.Healthvalue = health->addComponent<Image>();
    ui.ShowResuemPage();
    ui.Resumegame();
    EXPECT_FALSE(rig->IsDead);
    EXPECT_FLOAT_EQ(rig->hitpoints, 50);
    EXPECT_FLOAT_EQ(ui.Healthvalue->fillAmount(), 0.5f);
    EXPECT_FALSE(ui.Isresumepageopened);
}

TEST_F(Outcome, RetryReloadsTheSameLevelAndHomeGoesToTheMenu) {
    playLevel(5);
    // A Ref turns false once its object is destroyed, which proves that the scene was rebuilt even
    // though its name is the same.
    Ref<UIcontrol> before = UIcontrol::Obj;
    press("LF_Retry");
    program->runFrames(10, 0.02f);
    EXPECT_FALSE(before); // a fresh copy of the scene
    EXPECT_EQ(scene(), "THEME1");
    EXPECT_EQ(UIcontrol::Levelselected, 5);
    press("LF_Home");
    program->runFrames(10, 0.02f);
    EXPECT_EQ(scene(), "UI");
}

} // namespace
