#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/Settings.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// Works because the callback runs before authenticate returns; it writes to a local that is gone
// afterwards. If it were not called, the answer would stay false.
bool signIn(GameServices& g, bool silent) {
    bool answer = false;
    g.authenticate(silent, [&](bool ok) { answer = ok; });
    return answer;
}

TEST(LocalGameServices, TheFirstSignInThePlayerSeesMakesTheProfileALaterSilentOneFindsIt) {
    test::TestProgram program;
    {
        // The block ends this object before the restart, so the later silent sign-in can succeed
        // only through what was stored.
        LocalGameServices g;
        EXPECT_FALSE(signIn(g, true)) << "no profile yet: a silent sign-in cannot make one";
        EXPECT_FALSE(g.isAuthenticated());
        EXPECT_TRUE(signIn(g, false));
        EXPECT_TRUE(g.isAuthenticated());
        EXPECT_FALSE(g.player().empty());
    }
    program.restart();
    LocalGameServices again;
    EXPECT_TRUE(signIn(again, true));
}

TEST(LocalGameServices, ARefusingPlatformSignsNobodyInAndReportsFail) {
    test::TestProgram program;
    Settings::set("game-services", "refuse");
    LocalGameServices g;
    EXPECT_FALSE(signIn(g, false));
    // Starts as true so that a callback that is not called fails the check just as a wrong answer
    // does.
    bool reported = true;
    g.reportProgress("MKACH0000000000001", 100, [&](bool ok) { reported = ok; });
    EXPECT_FALSE(reported);
    EXPECT_TRUE(g.unlocked().empty());
}

TEST(LocalGameServices, AchievementsKeepTheirFirstDateAndTheBoardItsBestAcrossRestarts) {
    test::TestProgram program;
    {
        LocalGameServices g;
        ASSERT_TRUE(signIn(g, false));
        g.reportProgress("A1", 100, nullptr);
        g.reportProgress("A2", 50, nullptr); // on its way, not unlocked
        g.reportScore("LB", 300, nullptr);
        // 450 is neither the first nor the last score reported, so keeping the first, the last or
        // the lowest would each give a different result.
        g.reportScore("LB", 120, nullptr);
        g.reportScore("LB", 450, nullptr);
        g.reportScore("LB", 200, nullptr);
    }
    program.restart();
    LocalGameServices g;
    // Unlocked achievements can be read from the store before anyone signs in again. A2 was
    // reported at 50 and is not among them.
    ASSERT_EQ(g.unlocked().size(), 1u);
    const auto first = g.unlocked()[0];
    EXPECT_EQ(first.id, "A1");
    EXPECT_GT(first.unlockedAt, 0);
    ASSERT_TRUE(signIn(g, true));
    // A repeated report of an unlocked achievement must leave its stored date alone.
    g.reportProgress("A1", 100, nullptr);
    EXPECT_EQ(g.unlocked()[0].unlockedAt, first.unlockedAt);
    ASSERT_EQ(g.bestScores().size(), 1u);
    EXPECT_EQ(g.bestScores()[0].best, 450);
}

TEST(LocalGameServices, AFileThatIsALinkIsNotOpenedAndTheGameGoesOn) {
    test::TestProgram program;
    const auto elsewhere = program.dataDir() / "elsewhere.sqlite";
    // The target is an existing empty file, so following the link would work. Its size, checked at
    // the end, shows whether anything was written through it.
    std::ofstream(elsewhere) << "";
    std::filesystem::create_symlink(elsewhere, program.dataDir() / LocalGameServices::kFile);
    LocalGameServices g;
    bool answer = true;
    g.authenticate(false, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(g.unlocked().empty());
    EXPECT_TRUE(Log::containsFragment("is not a plain file"));
    EXPECT_EQ(std::filesystem::file_size(elsewhere), 0u) << "nothing written through the link";
}

TEST(LocalGameServices, AFifoWhereItsJournalGoesIsNotWaitedOn) {
    test::TestProgram program;
    // SQLite keeps its journal beside the database under the same name with "-journal" added.
    // Opening a FIFO can block until the other end is opened, so a failure here could be a test
    // that hangs.
    ASSERT_EQ(::mkfifo((program.dataDir() / "gameservices.sqlite-journal").c_str(), 0600), 0);
    LocalGameServices g;
    bool answer = true;
    g.authenticate(false, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(Log::containsFragment("is not a plain file (a FIFO)"));
}

TEST(LocalGameServices, TheScreensGoToThePresenter) {
    test::TestProgram program;
    LocalGameServices g;
    std::vector<GameServices::Screen> shown;
    g.showScreen(GameServices::Screen::Achievements); // none yet: logged, nothing breaks
    g.setPresenter([&](GameServices::Screen s) { shown.push_back(s); });
    g.showScreen(GameServices::Screen::Leaderboard);
    // The Achievements request made before there was a presenter is dropped, not saved up and
    // delivered later.
    EXPECT_EQ(shown, (std::vector<GameServices::Screen>{GameServices::Screen::Leaderboard}));
}

} // namespace
