/*
 * Checks sign-in, achievements, scores and the screens of the game services handler. The fixture
 * tests run the handler against a sandbox that records each request, and compare the record as
 * plain strings. The launch test plays level results through AdManager on the local services and
 * restarts to see what was kept. Signed-in state decides nearly everything here: without it, level
 * results are dropped and the screens ask for a sign-in instead. Starting the handler already asks
 * for the default board, so tests clear the record before they count requests.
 */
#include <gtest/gtest.h>

#include "EngagementLaunch.h"
#include "ads/core/AdManager.h"
#include "ads/engagement/GameServicesPage.h"
#include "ads/engagement/PlayServicesHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/Services.h"

using namespace mk;

namespace {

class PlayServicesTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // A start of the program with a sandbox that remembers whether the player was signed in before.
    void start() {
        // Read from the old sandbox before it is replaced; on the first start games is null and
        // the player counts as unknown.
        const bool known = games && games->knownPlayer;
        if (handler) program.restart();
        auto g = std::make_unique<SandboxGameServices>();
        games = g.get();
        games->knownPlayer = known;
        // Services takes ownership and games stays as a plain pointer into it, valid only while
        // this sandbox is installed. It has to be in place before the handler starts and makes its
        // first request.
        Services::use(std::move(g));
        handler = program.world().create("Services")->addComponent<PlayServicesHandler>();
        // The levels pair with the achievement ids by position: level 5 reports the id ending in
        // 1, level 10 the one ending in 2. They are set before the frame that runs the handler's
        // start.
        handler->UnlockAchievementsInLvls = {5, 10, 15};
        program->frame(0.02f); // at start: the ids and the default board
    }
    std::vector<std::string> asked() const {
        std::vector<std::string> out;
        // A request with an id becomes "achievement MKACH0000000000002", one without it just
        // "sign-in". The value is left out, so tests that care about it read games->asked
        // directly.
        for (const auto& a : games->asked) out.push_back(a.what + (a.id.empty() ? "" : " " + a.id));
        return out;
    }
    test::TestProgram program;
    SandboxGameServices* games = nullptr;
    PlayServicesHandler* handler = nullptr;
};

TEST_F(PlayServicesTest, AMilestoneLevelReportsItsAchievementOnlyWhileSignedIn) {
    EXPECT_EQ(asked(), (std::vector<std::string>{"default board MKLDB0000000000001"}));
    EXPECT_TRUE(Log::contains("---------- play services authenticated=False"));
    games->asked.clear();
    struct Case {
        bool signedIn;
        int level;
        std::vector<std::string> reported;
    };
    // Level 11 is not in the list and reports nothing even when signed in. Levels 10 and 15 are in
    // it but are reached signed out.
    const Case cases[] = {
        {true, 10, {"achievement MKACH0000000000002"}},
        {true, 5, {"achievement MKACH0000000000001"}},
        {true, 11, {}},
        {false, 10, {}},
        {false, 15, {}},
    };
    for (const Case& c : cases) {
        // Set on the sandbox directly, so that no sign-in request gets into the record being
        // compared.
        games->signedIn = c.signedIn;
        games->asked.clear();
        handler->Check_UnlockAchievement(c.level);
        EXPECT_EQ(asked(), c.reported) << c.level << (c.signedIn ? " signed in" : " signed out");
        if (!c.reported.empty()) {
            EXPECT_EQ(games->asked[0].value, 100);
        }
    }
    // The last case left the player signed out.
    games->signedIn = true;
    handler->SubmitScoreToLB(340);
    EXPECT_EQ(games->asked.back().what, "score");
    EXPECT_EQ(games->asked.back().value, 340);
    EXPECT_TRUE(Log::contains("Score submitted to LB True"));
}

TEST_F(PlayServicesTest, TheFirstAutoSignInIsInteractiveALaterRunsIsSilentAndARepeatDoesNothing) {
    games->asked.clear();
    handler->CheckAutoSignIn();
    handler->CheckAutoSignIn();
    EXPECT_EQ(asked(), (std::vector<std::string>{"sign-in"}));
    EXPECT_EQ(Prefs::getString("IsGoogleAuthenticate"), "true");
    EXPECT_TRUE(handler->IsCheckedSignIn);

    // The handler is new, so its own IsCheckedSignIn no longer holds the call back. What carries
    // over is the preference store and the sandbox's knownPlayer flag.
    start();
    games->asked.clear();
    handler->CheckAutoSignIn();
    EXPECT_EQ(asked(), (std::vector<std::string>{"silent sign-in"}));
    EXPECT_TRUE(games->isAuthenticated());
}

TEST_F(PlayServicesTest, AFailedSignInChangesNothingAndTheScreensWaitForASignIn) {
    games->acceptSignIn = false;
    games->asked.clear();
    handler->CheckAutoSignIn();
    EXPECT_FALSE(Prefs::hasKey("IsGoogleAuthenticate"));
    handler->ShowAchievements();
    handler->ShowLeaderBoards();
    // One request comes from the automatic sign-in and one from each screen call: a refused
    // sign-in does not stop the next call from asking again.
    EXPECT_EQ(asked(), (std::vector<std::string>{"sign-in", "sign-in", "sign-in"}));
    EXPECT_TRUE(Log::contains("Cannot show Achievements, not logged in"));
    EXPECT_TRUE(Log::contains("Cannot show leaderboard: not authenticated"));

    games->acceptSignIn = true;
    handler->ShowAchievements(); // signs in, but shows nothing yet
    handler->ShowAchievements();
    handler->ShowLeaderBoards();
    // Kept in a variable because asked() builds a new vector on each call, and the two iterators
    // below must come from the same one.
    const auto all = asked();
    EXPECT_EQ(std::vector<std::string>(all.end() - 3, all.end()),
              (std::vector<std::string>{"sign-in", "achievements screen", "leaderboard screen"}));
}

// The shipped game on the local services: achievements kept in the data folder across runs.
TEST(GameServicesLaunch, AchievementsUnlockedAtTheirLevelsAreKeptAcrossRestartsAndListed) {
    test::EngagementLaunch launch;
    launch.beforeBoot = [] { Services::use(std::unique_ptr<GameServices>(new LocalGameServices())); };
    launch.start();
    ASSERT_TRUE(launch.toMenu());
    AdManager& ad = *AdManager::instance;
    // Level 5 is a milestone, so this result would unlock an achievement if the player were signed
    // in.
    ad.RunActions(AdManager::PageType::LCPage, 5, 300); // signed out: nothing kept
    PlayServicesHandler::instance->SignIn();
    // Level 10 unlocks the second achievement and sends 500; level 11 unlocks nothing but raises
    // the best score to 900.
    ad.RunActions(AdManager::PageType::LCPage, 10, 500);
    ad.RunActions(AdManager::PageType::LCPage, 11, 900);
    ad.RunActions(AdManager::PageType::LCPage, 12, 0); // a score of 0 is not sent

    launch.start();
    ASSERT_TRUE(launch.toMenu());
    const auto unlocked = Services::games().unlocked();
    // A single entry shows both that level 5 was dropped while signed out and that level 10 was
    // read back after the restart.
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].id, "MKACH0000000000002");
    PlayServicesHandler::instance->CheckAutoSignIn(); // silent: the profile is known
    ASSERT_TRUE(Services::games().isAuthenticated());
    EXPECT_EQ(Services::games().bestScores().at(0).best, 900);

    AdManager::instance->ShowAchievements();
    GameServicesPage* page = GameServicesPage::instance.get();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->gameObject()->activeSelf());
    // rfind with position 0 matches only at the very start, so a result of 0 means the listing
    // begins with this text. Whatever follows it is left open.
    EXPECT_EQ(GameServicesPage::listing(GameServices::Screen::Achievements)
                  .rfind("Level 10 cleared   unlocked ", 0),
              0u);
    EXPECT_EQ(GameServicesPage::listing(GameServices::Screen::Leaderboard).rfind("Best score 900", 0), 0u);
}

} // namespace
