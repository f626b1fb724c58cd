#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "ads/engagement/WelcomePageHandler.h"
#include "content/bots/ScreenFinger.h"
#include "game/session/StoreManager.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/services/OverlayService.h"
#include "platform/ui/Button.h"

using namespace mk;

namespace {

constexpr int kGift = 500;

bool claimable() {
    GameObject* claim = content::ScreenFinger::findButton(test::ShippedGame::welcomePage(), "Claim");
    return claim && claim->getComponent<Button>()->interactable();
}

TEST(WelcomePage, OnTheFirstLaunchItPaysItsGiftOnceAndTheMenuWaitsForTheAcceptance) {
    test::ShippedGame game;
    ASSERT_TRUE(game.launchToWelcome());
    EXPECT_EQ(Log::count("----------- welcomegift open"), 1u);
    ASSERT_TRUE(claimable());
    game.frames(300);
    EXPECT_NE(game.scene(), "UI") << "no menu while the page waits for an answer";
    const int before = StoreManager::GET_COINS();

    ASSERT_TRUE(game.tap(test::ShippedGame::welcomePage(), "Claim"));
    EXPECT_EQ(StoreManager::GET_COINS(), before + kGift);
    // the page opens again, the gift spent, and no coin-claim popup stands over it
    ASSERT_NE(test::ShippedGame::welcomePage(), nullptr);
    EXPECT_EQ(Log::count("----------- welcomegift open"), 2u);
    EXPECT_FALSE(claimable());
    EXPECT_EQ(OverlayService::current().openCount(), 1u);
    EXPECT_FALSE(Prefs::hasKey("IsGotWelcomeGift"));
    game.frames(30);
    game.tap(test::ShippedGame::welcomePage(), "Claim");
    EXPECT_EQ(StoreManager::GET_COINS(), before + kGift) << "a spent gift button pays nothing";

    ASSERT_TRUE(game.tap(test::ShippedGame::welcomePage(), "Accept"));
    EXPECT_EQ(Prefs::getString("IsGotWelcomeGift"), "true");
    EXPECT_EQ(test::ShippedGame::welcomePage(), nullptr);
    ASSERT_TRUE(game.until([&] { return game.scene() == "UI"; }, 5.0f));

    ASSERT_TRUE(game.relaunch());
    EXPECT_EQ(Log::count("----------- welcomegift open"), 0u) << "the next launch goes straight on";
    EXPECT_EQ(StoreManager::GET_COINS(), before + kGift);
}

// A launch that claims the gift (and accepts the page when asked), says its balance before
// and after over the pipe, and plays on until it is killed.
[[noreturn]] void claimAndWaitToBeKilled(const std::filesystem::path& data, int out, bool accept) {
    test::ShippedGame game(data);
    int before = -1, after = -1;
    if (game.launchToWelcome()) {
        before = StoreManager::GET_COINS();
        if (game.tap(test::ShippedGame::welcomePage(), "Claim")) after = StoreManager::GET_COINS();
        if (accept) {
            game.frames(30);
            if (!game.tap(test::ShippedGame::welcomePage(), "Accept")) after = -1;
        }
    }
    const std::string line = std::to_string(before) + " " + std::to_string(after) + "\n";
    if (::write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(1);
    for (;;) {
        game.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Runs a launch in a child that claims (and accepts when asked), kills it once it has said
// so, and gives its balance before and after the claim.
std::pair<int, int> killedAfterClaiming(const std::filesystem::path& data, bool accept) {
    int ends[2];
    if (::pipe(ends) != 0) return {-1, -1};
    const pid_t child = ::fork();
    if (child < 0) return {-1, -1};
    if (child == 0) {
        ::close(ends[0]);
        claimAndWaitToBeKilled(data, ends[1], accept);
    }
    ::close(ends[1]);
    std::string line;
    char ch = 0;
    while (::read(ends[0], &ch, 1) == 1 && ch != '\n') line.push_back(ch);
    ::close(ends[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    int before = -1, after = -1;
    if (std::sscanf(line.c_str(), "%d %d", &before, &after) != 2) return {-1, -1};
    return {before, after};
}

TEST(WelcomePage, AGiftClaimedInARunThatWasKilledIsNotPaidAgain) {
    struct Case {
        const char* what;
        bool accepted;
        test::TempDir data{};
        std::pair<int, int> coins{};
    };
    Case cases[] = {{"killed after the claim", false}, {"killed after the acceptance", true}};
    // every child is forked before this process has made a thread (a program makes some): a
    // child holds no lock another thread took
    for (Case& c : cases) c.coins = killedAfterClaiming(c.data.path(), c.accepted);
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [before, after] = c.coins;
        ASSERT_GE(before, 0) << "the killed run never claimed";
        ASSERT_EQ(after, before + kGift);
        test::ShippedGame next(c.data.path());
        if (c.accepted) {
            ASSERT_TRUE(next.launch());
            EXPECT_EQ(Log::count("----------- welcomegift open"), 0u) << "the page does not open again";
        } else {
            // the terms are still to be accepted, but there is no gift left to take
            ASSERT_TRUE(next.launchToWelcome());
            EXPECT_FALSE(claimable());
            next.tap(test::ShippedGame::welcomePage(), "Claim");
        }
        EXPECT_EQ(StoreManager::GET_COINS(), after) << "the balance holds, paid once";
    }
}

} // namespace
