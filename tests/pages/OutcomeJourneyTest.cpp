/*
 * Plays whole journeys over several scenes: from the menu into a level, to an outcome page, and on
 * to the next level or home. The buttons are pressed through UIcontrol::Obj, the level's
 * controller, so a test first runs until a level scene is loaded. Progress travels between the
 * scenes in Prefs and static fields, and that is what the tests read after each step.
 */
#include <gtest/gtest.h>
#include <string>

#include "PagesWorld.h"
#include "ads/core/AdManager.h"
#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "gamesupport/SandboxAds.h"
#include "platform/core/Prefs.h"
#include "platform/ui/Text.h"
#include "ui/pages/LevelCompletePage.h"
#include "ui/pages/LevelFailPage.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/UIManager.h"

using namespace mk;

namespace {

// From the menu through a level and its outcome pages, with the level controller pressing
// the pages' buttons.
struct Journey : ::testing::Test {
    test::PagesWorld run;

    // Both values are set before Showscorenow is called, which judges the shot by them: 10 of 10
    // reaches the target and completes the level.
    void scoreTheTarget() {
        UIcontrol::targetScore = 10;
        UIcontrol::Scorefortheshot = 10;
        UIcontrol::Obj->Showscorenow();
    }
};

TEST_F(Journey, CompletingTheFirstLevelSavesItAndNextLoadsTheSecondThroughTheLoadingPage) {
    run.openMenu();
    run.menu.menu->ClickOnPlayButton();
    ASSERT_TRUE(run.runUntilScene("THEME1"));
    ASSERT_TRUE(UIcontrol::Obj);

    scoreTheTarget();
    // Checks at 0.9 s and 1.1 s enclose the delay of 1 s, leaving room for the length of a frame.
    run.runFor(0.9f);
    EXPECT_FALSE(run.level.complete->isOpen());
    run.runFor(0.2f); // level 1 without a hostage: the page after 1 s
    ASSERT_TRUE(run.level.complete->isOpen());
    EXPECT_EQ(run.level.levelNo->text(), "Level 1");
    EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK", 0), 2);
    EXPECT_EQ(StoreManager::storedStars(1), 3);
    EXPECT_EQ(Prefs::getString("LevelStarsData").size(), 60u); // padded by the menu
    EXPECT_EQ(StoreManager::GET_COINS(), 1050);

    // Passing false marks a normal advance, so the label for skipped levels stays hidden.
    UIcontrol::Obj->LC_Next(false);
    EXPECT_TRUE(run.level.loading->isOpen());
    EXPECT_FALSE(run.level.loading->LevelSkippedText->activeSelf());
    ASSERT_TRUE(run.runUntilScene("THEME2"));
    EXPECT_EQ(UIcontrol::Levelselected, 2);
    EXPECT_EQ(run.builds["THEME2"], 1);
}

TEST_F(Journey, FailingAndGoingHomeOpensLevelSelection) {
    run.openMenu();
    run.menu.menu->ClickOnPlayButton();
    ASSERT_TRUE(run.runUntilScene("THEME1"));
    UIcontrol::Obj->ShowLevelFail();
    EXPECT_TRUE(run.level.fail->isOpen());
    EXPECT_EQ(LevelFailPage::TotalLives, 4);
    // The fail page has marked the player as coming from a level, so the menu scene opens on level
    // selection and not on its main page.
    UIcontrol::Obj->LF_Home();
    ASSERT_TRUE(run.runUntilScene("UI"));
    EXPECT_TRUE(run.menu.levelSelection->isOpen());
    EXPECT_FALSE(run.menu.menu->isOpen());
}

TEST_F(Journey, ASkippedLevelLoadsWithTheSkippedLabel) {
    // The manager is created and kept before the level loads, so that the skip finds it there.
    GameObject* go = run.program.world().create("AdManager");
    go->keepAcrossLoads();
    go->addComponent<AdManager>();
    test::SandboxAds::install(go);
    Prefs::setString("Gun4", "Unlock");
    run.playLevel(4);
    // A video has to be ready before SkipLevel asks for one, and the skip takes effect once it has
    // been watched.
    ASSERT_TRUE(test::SandboxAds::ready(*run.program));
    UIcontrol::Obj->SkipLevel();
    ASSERT_TRUE(test::SandboxAds::watch(*run.program));
    EXPECT_TRUE(run.level.loading->isOpen());
    EXPECT_TRUE(run.level.loading->LevelSkippedText->activeSelf());
    // Skipping level 4 leads to level 5, whose scene is THEME1. The name is checked before the
    // load has finished, the level number after it.
    EXPECT_EQ(LoadingPage::Levelname, "THEME1");
    ASSERT_TRUE(run.runUntilScene("THEME1"));
    EXPECT_EQ(UIcontrol::Levelselected, 5);
}

} // namespace
