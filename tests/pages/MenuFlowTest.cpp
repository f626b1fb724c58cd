/*
 * Drives the menu scene from its opening through level selection, upgrade and settings, into a
 * level and back, and checks which page is open, which music plays and what is saved. What passes
 * from one scene to the next lives in Prefs and in static fields of UIcontrol, UIManager,
 * LevelselectionPage and LoadingPage. The menu acts on these as it opens, so tests set them before
 * openMenu or before loading the scene. MenuFlow tests share one world over several scenes, while
 * MenuPlay builds a new one for each case, since each needs the first play of a run.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "PagesWorld.h"
#include "ads/core/AdManager.h"
#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/pages/LevelCompletePage.h"
#include "ui/pages/LevelFailPage.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/SettingPage.h"
#include "ui/pages/UIManager.h"

using namespace mk;

namespace {

struct MenuFlow : ::testing::Test {
    test::PagesWorld run;
    // A reference, so it has to be declared after run, and it shows whatever run.menu holds once
    // the menu scene has been built anew.
    test::MenuScene& menu = run.menu;

    // Which of the four switched pages is open, by name; the manager keeps exactly one open.
    std::string openPage() {
        // Several open pages would give a joined name such as "menu+settings", and none an empty
        // one, so comparing with a single name also proves that the other three are closed.
        std::string open;
        // Only the first entry spells out its type; the list takes its element type from it, and
        // the other entries convert to that.
        for (auto [page, name] : {std::pair<Page*, const char*>{menu.menu, "menu"},
                                  {menu.levelSelection, "levelselection"},
                                  {menu.upgrade, "upgrade"},
                                  {menu.settings, "settings"}})
            if (page->isOpen()) open += open.empty() ? name : std::string("+") + name;
        return open;
    }
    // Asks whether the source is playing before it looks at the clip, so music that has been
    // stopped reads "none" even if a clip is still assigned.
    std::string musicPlaying() { return menu.music->isPlaying() ? menu.music->clip().name() : "none"; }
    // From the level scene back to the menu, the way the outcome flow does it.
    void backToMenu() {
        LoadingPage::Levelname = "UI";
        // Uses the loading page of the level scene, so a level must have been loaded first.
        run.level.loading->Gotolevel(false);
        // A fatal failure here leaves only this helper; the calling test goes on with its next
        // line.
        ASSERT_TRUE(run.runUntilScene("UI"));
    }
};

TEST_F(MenuFlow, AFreshInstallOpensTheMenuWithMusicAndWritesTheDefaults) {
    run.openMenu();
    EXPECT_EQ(openPage(), "menu");
    EXPECT_FALSE(menu.loading->isOpen());
    EXPECT_EQ(musicPlaying(), "menu0");
    EXPECT_EQ(Prefs::getString("IsPlayingSound"), "true");
    EXPECT_EQ(Prefs::getString("IsPlayingMusic"), "true");
    // Still "false" after opening: it is the first press of play that turns it to "true".
    EXPECT_EQ(Prefs::getString("NewSessionStart"), "false");
    // One character for each of 60 levels. An unplayed level holds the character '0', while earned
    // stars are stored as the raw values 1 to 3.
    EXPECT_EQ(Prefs::getString("LevelStarsData"), std::string(60, '0'));
    EXPECT_EQ(Prefs::getString("Gun1"), "Unlock");
    for (int k = 2; k <= 20; ++k) EXPECT_EQ(Prefs::getString("Gun" + std::to_string(k)), "Lock") << k;
}

TEST_F(MenuFlow, OpeningKeepsWhatIsSavedAndOnlyFillsTheGaps) {
    Prefs::setString("IsPlayingMusic", "false");
    Prefs::setString("Gun5", "Unlock");
    Prefs::setString("NewSessionStart", "true");
    // Four levels: three stars, one star, unplayed, two stars. Opening keeps these four characters
    // and appends 56 zeros to reach 60.
    const std::string earned{'\3', '\1', '0', '\2'};
    Prefs::setString("LevelStarsData", earned);
    run.openMenu();
    EXPECT_EQ(musicPlaying(), "none");
    EXPECT_EQ(Prefs::getString("IsPlayingMusic"), "false");
    EXPECT_EQ(Prefs::getString("Gun5"), "Unlock");
    EXPECT_EQ(Prefs::getString("Gun6"), "Lock");
    EXPECT_EQ(Prefs::getString("NewSessionStart"), "true");
    EXPECT_EQ(Prefs::getString("LevelStarsData"), earned + std::string(56, '0'));

    const std::string longer(70, '\2'); // more levels than the menu knows of: left alone
    Prefs::setString("LevelStarsData", longer);
    run.menu.manager->ShowMenuPage();
    EXPECT_EQ(Prefs::getString("LevelStarsData"), longer);
}

TEST(MenuPlay, TheFirstPlayOfARunGoesStraightIntoTheHighestUnlockedLevel) {
    struct Case {
        std::optional<int> unlocked;
        int level;
        const char* scene;
        const char* logged;
    };
    // Unset and 0 both count as level 1. The scene number does not simply follow the level: 4
    // leads to THEME2, 5 back to THEME1 and 6 to THEME3. A null last field means that the log is
    // not checked for that case.
    const Case cases[] = {
        {std::nullopt, 1, "THEME1", nullptr}, {1, 1, "THEME1", nullptr},    {6, 6, "THEME3", "theme..3"},
        {4, 4, "THEME2", "theme..2"},         {5, 5, "THEME1", "theme..1"}, {0, 1, "THEME1", nullptr},
    };
    for (const Case& c : cases) {
        const std::string what = c.unlocked ? std::to_string(*c.unlocked) : "unset";
        test::PagesWorld run;
        // Saved before the menu opens; the unset case writes nothing, so the key is really absent.
        if (c.unlocked) Prefs::setInt("LEVELSUNLOCK", *c.unlocked);
        run.openMenu();
        run.menu.menu->ClickOnPlayButton();
        // The log shows the flag as play found it; by the time the level has loaded, the saved
        // value is "true".
        EXPECT_TRUE(Log::contains("isnewsessionStart:===false")) << what;
        EXPECT_TRUE(run.menu.loading->isOpen()) << what;
        ASSERT_TRUE(run.runUntilScene(c.scene)) << what;
        EXPECT_EQ(UIcontrol::Levelselected, c.level) << what;
        EXPECT_EQ(LevelselectionPage::CurrentLevel, c.level) << what;
        EXPECT_EQ(Prefs::getString("NewSessionStart"), "true") << what;
        if (c.logged) {
            EXPECT_TRUE(Log::contains(c.logged)) << what;
        }
        EXPECT_EQ(run.builds.size(), 2u) << what << ": the menu and one level scene only";
    }
}

// The first play sets NewSessionStart to "true", and that value, still there after the way back,
// sends the second play to level selection instead of a level.
TEST_F(MenuFlow, ASecondPlayInTheSameRunOpensLevelSelection) {
    run.openMenu();
    menu.menu->ClickOnPlayButton();
    ASSERT_TRUE(run.runUntilScene("THEME1"));
    backToMenu();
    EXPECT_EQ(openPage(), "menu"); // no outcome page was seen

    menu.menu->ClickOnPlayButton();
    EXPECT_TRUE(Log::contains("isnewsessionStart:===true"));
    EXPECT_EQ(openPage(), "levelselection");
    EXPECT_EQ(musicPlaying(), "menu1");
    // Frames enough for a load started by mistake to show; the scene and the build count must stay
    // as they were.
    run.frames(20);
    EXPECT_EQ(run.scene(), "UI");
    EXPECT_EQ(run.builds["THEME1"], 1);
    EXPECT_FALSE(menu.loading->isOpen());
}

// Opening either outcome page sets isFromIngame. The menu scene uses it up as it opens: level
// selection comes first, and both the flag and the continue count are reset.
TEST_F(MenuFlow, ComingBackFromAnOutcomePageOpensLevelSelection) {
    for (const char* outcome : {"complete", "fail"}) {
        run.playLevel(2);
        // Anything but 0 would do; it makes the reset visible.
        UIcontrol::ContinueLevelCount = 4;
        if (std::string(outcome) == "complete")
            run.level.complete->Open();
        else
            run.level.fail->Open();
        EXPECT_TRUE(UIManager::isFromIngame) << outcome;
        backToMenu();
        EXPECT_EQ(openPage(), "levelselection") << outcome;
        EXPECT_EQ(musicPlaying(), "menu1") << outcome;
        EXPECT_FALSE(UIManager::isFromIngame) << outcome;
        EXPECT_EQ(UIcontrol::ContinueLevelCount, 0) << outcome;
    }
    // Cleared on the way in, so the menu after that is the main one again.
    run.openMenu();
    EXPECT_EQ(openPage(), "menu");
}

// Both flags are set, and the upgrade request wins over the return from a level. Both are cleared,
// but the continue count is reset only on the way to level selection, so 3 remains.
TEST_F(MenuFlow, AnUpgradeRequestOpensTheUpgradePageAndKeepsTheContinueCount) {
    UIcontrol::Showupgrade = true;
    UIManager::isFromIngame = true;
    UIcontrol::ContinueLevelCount = 3;
    run.openMenu();
    EXPECT_TRUE(Log::contains("UIcontrol.Showupgrade true"));
    EXPECT_EQ(openPage(), "upgrade");
    EXPECT_EQ(musicPlaying(), "menu1");
    EXPECT_FALSE(UIcontrol::Showupgrade);
    EXPECT_FALSE(UIManager::isFromIngame);
    EXPECT_EQ(UIcontrol::ContinueLevelCount, 3);
}

// The menu page plays menu0, and level selection plays menu1. The saved IsPlayingMusic decides
// whether a page may start its music at all.
TEST_F(MenuFlow, TheMusicSwitchStopsAndStartsTheMenuMusic) {
    run.openMenu();
    menu.manager->ShowLevelSelectionPage();
    EXPECT_EQ(musicPlaying(), "menu1");
    menu.manager->ShowSettingPage();
    EXPECT_EQ(openPage(), "settings");
    EXPECT_EQ(musicPlaying(), "menu1") << "the setting page leaves the music alone";
    EXPECT_EQ(menu.musicText->text(), "ON");
    EXPECT_EQ(menu.musicSwitch->sprite(), menu.switchOn);

    menu.settings->OnMusicClick();
    EXPECT_EQ(Prefs::getString("IsPlayingMusic"), "false");
    EXPECT_EQ(musicPlaying(), "none");
    EXPECT_EQ(menu.musicText->text(), "OFF");
    EXPECT_EQ(menu.musicSwitch->sprite(), menu.switchOff);
    menu.manager->ShowLevelSelectionPage();
    EXPECT_EQ(musicPlaying(), "none") << "no page starts music while it is off";

    menu.manager->ShowSettingPage();
    menu.settings->OnMusicClick();
    EXPECT_EQ(Prefs::getString("IsPlayingMusic"), "true");
    // Switching the music on starts menu0, although menu1 was playing when it was switched off.
    EXPECT_EQ(musicPlaying(), "menu0");
    EXPECT_EQ(menu.musicText->text(), "ON");
    EXPECT_EQ(menu.musicSwitch->sprite(), menu.switchOn);
}

// A click swaps exactly "true" and "false". Other text counts as not on, so no music plays, and a
// click changes neither the saved value nor the label.
TEST_F(MenuFlow, TheSwitchesLeaveValuesOtherThanTrueAndFalseAlone) {
    Prefs::setString("IsPlayingMusic", "maybe");
    Prefs::setString("IsPlayingSound", "true");
    run.openMenu();
    EXPECT_EQ(musicPlaying(), "none");
    menu.manager->ShowSettingPage();
    EXPECT_EQ(menu.musicText->text(), "");
    menu.settings->OnMusicClick();
    EXPECT_EQ(Prefs::getString("IsPlayingMusic"), "maybe");
    EXPECT_EQ(musicPlaying(), "none");
    EXPECT_EQ(menu.musicText->text(), "");

    EXPECT_EQ(menu.soundText->text(), "ON");
    menu.settings->OnSoundClick();
    EXPECT_EQ(Prefs::getString("IsPlayingSound"), "false");
    EXPECT_EQ(menu.soundText->text(), "OFF");
    EXPECT_EQ(menu.soundSwitch->sprite(), menu.switchOff);
    EXPECT_TRUE(Log::contains("Code for OnSoundClick :::"));
    Prefs::setString("IsPlayingSound", "");
    menu.settings->OnSoundClick();
    EXPECT_EQ(Prefs::getString("IsPlayingSound"), "");
    // The click found neither of the two values, so the label keeps what the click before it
    // wrote.
    EXPECT_EQ(menu.soundText->text(), "OFF");
}

TEST_F(MenuFlow, TheMenuPageReportsItselfWithTheCurrentLevel) {
    GameObject* go = run.program.world().create("AdManager");
    // The manager is made before the menu scene loads and has to survive that load, or there would
    // be nobody to report to.
    go->keepAcrossLoads();
    auto* ad = go->addComponent<AdManager>();
    // A value the menu would not set by itself, so the report must have taken it from this field.
    LevelselectionPage::CurrentLevel = 9;
    run.openMenu();
    // Fatal, because the lines below read entry 0; it also shows that one opening makes one
    // report.
    ASSERT_EQ(ad->reports().size(), 1u);
    EXPECT_EQ(ad->reports()[0].page, AdManager::PageType::Menu);
    EXPECT_EQ(ad->reports()[0].level, 9);
    EXPECT_EQ(ad->reports()[0].score, 0);
}

TEST_F(MenuFlow, SettingsGoBackToTheMenuAndShowThePrivacyPanel) {
    run.openMenu();
    menu.manager->ShowSettingPage();
    menu.settings->ShowPriavcyPage();
    EXPECT_TRUE(menu.privacyBox->activeSelf());
    menu.settings->ClosePriavcyPage();
    EXPECT_FALSE(menu.privacyBox->activeSelf());
    menu.settings->RateUs(); // no ad manager in this run: nothing to ask
    menu.settings->ShowMenu();
    EXPECT_EQ(openPage(), "menu");
    // Settings start no music of their own; going back to the menu page does.
    EXPECT_EQ(musicPlaying(), "menu0");
}

} // namespace
