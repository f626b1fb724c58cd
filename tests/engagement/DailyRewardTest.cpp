/*
 * Drives the daily reward popup from the menu button to its payout, in game frames of 0.02 s. The
 * DailyReward fixture launches the game with a chosen stored layout and ad setting,
 * openFromTheMenu brings the popup up, and the tests then count frames to check when the claim
 * buttons appear. The coin balance before and after shows what a claim or a watched video paid,
 * and the stored number shows which layout comes next.
 */
#include <gtest/gtest.h>
#include <optional>

#include "ads/core/AdManager.h"
#include "ads/engagement/Dailyrewardscript.h"
#include "content/bots/ScreenFinger.h"
#include "game/session/StoreManager.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/services/SandboxAdScreen.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/UIManager.h"

using namespace mk;

namespace {

Dailyrewardscript& popup() {
    return *Dailyrewardscript::Obj.get();
}
bool open() {
    // The reference is tested first because popup() dereferences it.
    return Dailyrewardscript::Obj && popup().gameObject()->activeInHierarchy();
}
// One missing or hidden button is enough for false.
bool buttonsShown() {
    for (const Ref<GameObject>& b : popup().Allclaimsbuttons)
        if (!b || !b->activeSelf()) return false;
    return true;
}
// Gives the index of the one active layout, -1 when none is active and -2 when several are. With
// layouts 0 and 2 active it goes from 0 to -2 and stays there, so an overlap cannot pass for a
// valid index.
int shownLayout() {
    int shown = -1;
    for (std::size_t i = 0; i < popup().Rewardpopuptypes.size(); ++i)
        if (popup().Rewardpopuptypes[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
}

// The shipped game on its menu, the daily reward opened by the menu's button.
struct DailyReward : ::testing::Test {
    std::optional<test::ShippedGame> game;
    void launch(std::optional<int> storedLayout = std::nullopt, const char* ads = "never") {
        game.reset();
        game.emplace();
        Settings::set("ads", ads);
        // Written before the launch, as an earlier run would have left it; without a value the key
        // stays absent.
        if (storedLayout) Prefs::setInt("Dailyrewardpopup", *storedLayout);
        ASSERT_TRUE(game->launch());
        game->frames(30);
    }
    void openFromTheMenu() {
        ASSERT_TRUE(game->tap(UIManager::Obj->_menupage->gameObject(), "DailyReward"));
        ASSERT_TRUE(open());
    }
    // until the claim buttons have shown and grown in
    void waitForTheButtons() {
        // The limit leaves half a second over the three-second wait. The frames after it let the
        // buttons grow to a size that can be tapped.
        ASSERT_TRUE(game->until(buttonsShown, 3.5f));
        game->frames(30);
    }
};

TEST_F(DailyReward, TheMenuButtonOpensItItsButtonsComeAfterThreeSecondsAndClaimPaysAThousand) {
    launch();
    ASSERT_FALSE(open()) << "nothing in the launch opens it";
    const int before = StoreManager::GET_COINS();
    openFromTheMenu();
    EXPECT_EQ(shownLayout(), 0);
    const Transform* offer = popup().Rewardpopuptypes[0]->transform()->find("Offer");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->gameObject()->getComponent<Text>()->text(), "1,000 coins free, or 2,000 for a video")
        << "grouped as the coin counters are";
    // The next layout is stored as soon as the popup opens, before anything is claimed.
    EXPECT_EQ(Prefs::getInt("Dailyrewardpopup", -1), 1);
    EXPECT_TRUE(AdManager::instance->Sessionpopupopened);
    EXPECT_TRUE(Log::contains("DailyReward popuptype=0"));
    game->frames(140); // 2.8 s
    EXPECT_FALSE(buttonsShown());
    // Fifteen more frames make 3.1 s in all, so the two checks bracket the three-second mark.
    game->frames(15);
    EXPECT_TRUE(buttonsShown());
    game->frames(30);
    ASSERT_TRUE(game->tap(popup().gameObject(), "Claim"));
    EXPECT_EQ(StoreManager::GET_COINS(), before + Dailyrewardscript::kClaimCoins);
    EXPECT_FALSE(open());
}

TEST_F(DailyReward, ItsLayoutsTakeTurnsAcrossRuns) {
    struct Case {
        std::optional<int> stored;
        int shown;
        int next;
    };
    // three layouts
    for (const Case c :
         {Case{std::nullopt, 0, 1}, Case{1, 1, 2}, Case{2, 2, 0}, Case{3, 0, 1}, Case{-4, 0, 1}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        launch(c.stored);
        ASSERT_EQ(popup().Rewardpopuptypes.size(), 3u);
        openFromTheMenu();
        EXPECT_EQ(shownLayout(), c.shown);
        EXPECT_EQ(Prefs::getInt("Dailyrewardpopup", -1), c.next);
    }
}

TEST_F(DailyReward, WhileAMenuAdIsUpItsButtonsWait) {
    launch();
    openFromTheMenu();
    AdManager::instance->IsMenuadloaded = true;
    // Five seconds, well past the normal wait, and still no buttons while the flag is set.
    game->frames(250);
    EXPECT_FALSE(buttonsShown());
    AdManager::instance->IsMenuadloaded = false;
    game->frames(140);
    EXPECT_FALSE(buttonsShown()) << "the wait counts only the time with no menu ad";
    // 2.8 s plus 0.4 s since the flag was cleared takes the count past three seconds.
    game->frames(20);
    EXPECT_TRUE(buttonsShown());
}

TEST_F(DailyReward, TheVideoPaysTwoThousandWhenWatchedAndAnEarlyCloseLeavesThePopupUp) {
    launch(std::nullopt, "always,close=0.5,video=1");
    // The video has to be loaded before it is offered, and again before the second try further
    // down, as the first showing used it up.
    ASSERT_TRUE(game->until([] { return AdManager::instance->rewardVideoReady(); }, 5.0f));
    SandboxAdScreen& card = *SandboxAdScreen::instance.get();
    const int before = StoreManager::GET_COINS();
    openFromTheMenu();
    waitForTheButtons();

    // closed before its reward
    ASSERT_TRUE(game->tap(popup().gameObject(), "WatchVideo"));
    // The card can be closed before the reward is reached. The assertion after this makes sure the
    // tap falls in that gap.
    ASSERT_TRUE(game->until([&] { return card.canClose(); }, 2.0f));
    ASSERT_FALSE(card.rewardReached());
    ASSERT_TRUE(game->tap(card.Overlay.get(), "AdClose"));
    game->frames(5);
    EXPECT_TRUE(open());
    EXPECT_EQ(StoreManager::GET_COINS(), before);

    ASSERT_TRUE(game->until([] { return AdManager::instance->rewardVideoReady(); }, 5.0f));
    ASSERT_TRUE(game->tap(popup().gameObject(), "WatchVideo"));
    ASSERT_TRUE(game->until([&] { return card.rewardReached() && card.canClose(); }, 5.0f));
    ASSERT_TRUE(game->tap(card.Overlay.get(), "AdClose"));
    game->frames(5);
    EXPECT_FALSE(open());
    EXPECT_EQ(StoreManager::GET_COINS(), before + Dailyrewardscript::kVideoCoins);
}

} // namespace
