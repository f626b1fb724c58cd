/*
 * Plays through the popups that ask a favour, the rating and the share, and the coin claim that
 * follows a reward: when they come, what closes them and what they pay. The FavourPopups fixture
 * launches the game online and wins levels on demand, the CoinClaim fixture works with rewarded
 * videos, and the last two tests let a bot play whole levels. Popups wait behind the outcome page
 * and hold back its Next, so most checks depend on the order of taps and on letting enough frames
 * pass between them.
 */
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ads/core/AdManager.h"
#include "ads/core/IAPCallbacksHandler.h"
#include "ads/engagement/CoinsClaimPopHandler.h"
#include "ads/engagement/PopupGate.h"
#include "ads/engagement/RatePopHandler.h"
#include "ads/engagement/SharePopHandler.h"
#include "content/bots/CampaignBot.h"
#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/core/Transform.h"
#include "platform/services/OverlayService.h"
#include "platform/services/SandboxAdScreen.h"
#include "platform/services/Settings.h"
#include "platform/services/SystemBrowser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/pages/Page.h"

using namespace mk;

namespace {

// A null pointer or an empty reference counts as not up in all three overloads. Objects are judged
// by their place in the active hierarchy, pages by their own isOpen.
bool up(const Behaviour* popup) {
    return popup && popup->gameObject()->activeInHierarchy();
}
bool up(const Ref<GameObject>& go) {
    return go && go->activeInHierarchy();
}
bool up(const Ref<Page>& page) {
    return page && page->isOpen();
}
RatePopHandler* rating() {
    return RatePopHandler::instance.get();
}
SharePopHandler* sharing() {
    return SharePopHandler::instance.get();
}
CoinsClaimPopHandler* claim() {
    return CoinsClaimPopHandler::instance.get();
}
// False as well where no level is loaded, such as on the menu.
bool onOutcomePage() {
    const UIcontrol* level = UIcontrol::Obj.get();
    return level && (up(level->_levelcompletepage) || up(level->_levelfailpage));
}
// A close button grows from nothing, so a scale of 0 means that it has not begun to appear.
// Reading x is enough for that.
float scaleOf(const Ref<GameObject>& go) {
    return go->transform()->localScale().x;
}
// The toasts shown so far, oldest first.
std::vector<std::string> toasts() {
    std::vector<std::string> out;
    // The prefix is seven characters long, which is what substr(7) cuts off. Earlier toasts stay
    // in the log, so a test compares against the count it took before its own step.
    for (const LogLine& l : Log::lines())
        if (l.text.starts_with("Toast: ")) out.push_back(l.text.substr(7));
    return out;
}

// Frames for a popup's panel to drop into its place: a player taps it once it is there.
constexpr int kDropIn = 30;

// The shipped game with a connection (the ad manager offers its popups only online).
struct FavourPopups : ::testing::Test {
    test::ShippedGame game;
    void SetUp() override {
        // Has to be set before the launch, so that the game starts with a connection.
        Settings::set("network", "online");
        ASSERT_TRUE(game.launch());
    }
    AdManager& ad() { return *AdManager::instance; }
    GameObject* menuRateButton() { return game.program.world().find("RateUs"); }
    // Level 1 from the menu's Play, won at once; true once its complete page is up.
    bool winLevelOne() {
        Prefs::setInt(StoreManager::LEVELS_UNLOCK, 1); // the first Play of a launch plays the newest level
        // The order matters: win() dereferences UIcontrol::Obj, so the level must be there first.
        return game.pressPlay() && UIcontrol::Obj && win();
    }
    // The running level won with one score; true once its complete page is up.
    bool win() {
        // The target equals the score of one shot, so the single call below reaches it.
        UIcontrol::targetScore = 10;
        UIcontrol::Scorefortheshot = 10;
        UIcontrol::Obj->Showscorenow();
        return game.until([] { return up(UIcontrol::Obj->_levelcompletepage); }, 4.0f);
    }
    GameObject* completePage() { return UIcontrol::Obj->_levelcompletepage->gameObject(); }
};

TEST_F(FavourPopups, TheRatingComesOverTheCompletePageAndItsNextGoesOnOnceHoweverThePopupCloses) {
    struct Case {
        const char* what;
        std::vector<const char*> taps; // none: a scene load closes it, or the back key
        bool rated;
        bool backKey = false;
    };
    const Case cases[] = {
        {"rates with five stars", {"Star5", "Ratenow"}, true},
        {"thanks with two stars", {"Star2", "ThankYouBtn"}, true},
        {"declines", {"Later"}, false},
        {"a scene load closes it", {}, false},
        {"the back key declines", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mark survives the relaunch at the end of each pass; left in place, it would stop the
        // popup from coming for the next case.
        Prefs::deleteKey("IsRated");
        ad().RatingPopInLevels = {1};
        ad().RateCoins = 0;
        ASSERT_TRUE(winLevelOne());
        EXPECT_FALSE(up(rating())) << "the popup comes a moment after the page";
        // Next pressed before the popup came: held until it is done
        ASSERT_TRUE(game.tap(completePage(), "Next"));
        ASSERT_TRUE(game.until([] { return up(rating()); }, 2.0f));
        game.frames(kDropIn);
        EXPECT_TRUE(OverlayService::current().anyOpen());
        EXPECT_EQ(game.scene(), "THEME1");
        for (const char* button : c.taps) ASSERT_TRUE(game.tap(rating()->gameObject(), button)) << button;
        // No taps and no back key means that the case closes the popup by loading the menu scene.
        const bool sceneLoad = c.taps.empty() && !c.backKey;
        if (sceneLoad) game.program->scenes().load("UI");
        if (c.backKey) game.back();
        // Six seconds, long enough for a second, unwanted Next to show up as a later level or a
        // higher count.
        game.frames(300);
        EXPECT_FALSE(up(rating()));
        EXPECT_FALSE(static_cast<bool>(ad().RateSuccessEvent)) << "the flow's callback ran and was cleared";
        EXPECT_EQ(Prefs::getString("IsRated", "false"), c.rated ? "true" : "false");
        // A scene load drops the held Next, so the selected level stays 1 and the menu remains. In
        // the other cases the popup was answered, and Next goes on to level 2.
        if (sceneLoad) {
            EXPECT_EQ(game.scene(), "UI");
            EXPECT_EQ(UIcontrol::Levelselected, 1) << "the flow left with its scene";
            EXPECT_FALSE(OverlayService::current().anyOpen()) << "the game is not left standing still";
        } else {
            EXPECT_EQ(game.scene(), "THEME2");
            EXPECT_EQ(UIcontrol::Levelselected, 2) << "one Next, once";
            EXPECT_EQ(UIcontrol::ContinueLevelCount, 1);
        }
        ASSERT_TRUE(game.relaunch());
    }
}

TEST_F(FavourPopups, RatingIsOfferedAfterAConfiguredLevelAndNeverOnceRated) {
    ad().RatingPopInLevels = {1};
    ASSERT_TRUE(winLevelOne());
    ASSERT_TRUE(game.until([] { return up(rating()); }, 2.0f));
    game.frames(kDropIn);
    // One star followed by the thank-you counts as a rating just as a store visit does.
    ASSERT_TRUE(game.tap(rating()->gameObject(), "Star1"));
    ASSERT_TRUE(game.tap(rating()->gameObject(), "ThankYouBtn"));
    EXPECT_EQ(Prefs::getString("IsRated"), "true");
    EXPECT_TRUE(SystemBrowser::opened().empty()) << "a thank-you opens no store page";
    game.frames(kDropIn); // presses right after an overlay closed stay with it

    ASSERT_TRUE(game.tap(completePage(), "Retry"));
    // Two waits, because the old level is still there for a moment after Retry: first its complete
    // page has to go, then the new level has to be enabled. Calling win() earlier could score on
    // the level being left. Both check the reference, which may be empty during the reload.
    ASSERT_TRUE(game.until([] { return UIcontrol::Obj && !up(UIcontrol::Obj->_levelcompletepage); }, 3.0f));
    ASSERT_TRUE(game.until([] { return UIcontrol::Obj && UIcontrol::Obj->isActiveAndEnabled(); }, 5.0f));
    game.frames(10);
    ASSERT_TRUE(win());
    // Expected to time out. Three seconds is more than the two within which the popup had to come
    // the first time.
    EXPECT_FALSE(game.until([] { return up(rating()); }, 3.0f)) << "rated: never offered again";
    ASSERT_TRUE(game.tap(completePage(), "Next"));
    EXPECT_TRUE(game.until([this] { return game.scene() == "THEME2"; }, 5.0f)) << "Next goes on at once";

    // The rating has to be read back from storage here, which shows in the menu button being
    // disabled from the start.
    ASSERT_TRUE(game.relaunch());
    ASSERT_TRUE(menuRateButton());
    EXPECT_FALSE(menuRateButton()->getComponent<Button>()->interactable());
}

TEST_F(FavourPopups, TheMenusRateButtonStarsStorePageAndTheDelayedRatingCoins) {
    ad().RateCoins = 100;
    Button* rateUs = menuRateButton()->getComponent<Button>();
    ASSERT_TRUE(rateUs->interactable());
    ASSERT_TRUE(game.tap(menuRateButton(), "RateUs"));
    ASSERT_TRUE(up(rating())) << "over the menu at once";
    game.frames(kDropIn);
    EXPECT_EQ(rating()->Desc->text(), ad().RateDesc) << "the document's text";

    struct Tap {
        const char* star;
        int lit;
        bool rateShown;
    };
    // stars already lit stay lit; four or more lead to the store
    for (const Tap& t : {Tap{"Star3", 3, false}, Tap{"Star5", 5, true}, Tap{"Star2", 5, false}}) {
        ASSERT_TRUE(game.tap(rating()->gameObject(), t.star));
        const auto lit = std::count_if(rating()->FillStars.begin(), rating()->FillStars.end(),
                                       [](const Ref<GameObject>& s) { return up(s); });
        EXPECT_EQ(lit, t.lit) << t.star;
        EXPECT_EQ(up(rating()->RateBtn), t.rateShown) << t.star;
        EXPECT_EQ(up(rating()->ThankYouBtn), !t.rateShown) << t.star;
    }
    // The last tap in the loop left the thank-you button showing, so a fourth star is needed to
    // bring the store button back.
    ASSERT_TRUE(game.tap(rating()->gameObject(), "Star4"));
    const int coins = StoreManager::GET_COINS();
    ASSERT_TRUE(game.tap(rating()->gameObject(), "Ratenow"));
    EXPECT_FALSE(up(rating()));
    EXPECT_EQ(SystemBrowser::opened().back(), "market://details?id=" + Settings::getString("bundle-id"));
    EXPECT_EQ(Prefs::getString("IsRated"), "true");
    EXPECT_FALSE(rateUs->interactable()) << "the button heard of the rating";

    // A condition that is always false makes until() a plain wait for the given time; the tests
    // below use it the same way.
    game.until([] { return false; }, 1.8f);
    EXPECT_EQ(StoreManager::GET_COINS(), coins) << "the coins come 2 s later";
    EXPECT_FALSE(up(claim()));
    // With the 1.8 s before it, this covers up to 2.3 s and so brackets the two-second delay.
    ASSERT_TRUE(game.until([&] { return StoreManager::GET_COINS() == coins + 100; }, 0.5f));
    ASSERT_TRUE(game.until([] { return up(claim()); }, 0.1f));
    EXPECT_EQ(claim()->Desc->text(), "Thank you for Rating!");
    EXPECT_EQ(claim()->RewardDesc->text(), "Your reward 100 Coins");
    // Stops just short of the 2.5 s mark, and the next wait takes the total to 3.1 s, which leaves
    // time for the button to grow.
    game.until([] { return false; }, 2.3f);
    EXPECT_EQ(scaleOf(claim()->CloseBtn), 0.0f) << "no close button in the first 2.5 s";
    game.until([] { return false; }, 0.8f);
    EXPECT_GT(scaleOf(claim()->CloseBtn), 0.5f) << "the close button has popped in";
    ASSERT_TRUE(game.tap(claim()->gameObject(), "Close"));
    EXPECT_FALSE(up(claim()));
    game.frames(300);
    // Another six seconds have passed, in which a repeated payment would have shown.
    EXPECT_EQ(StoreManager::GET_COINS(), coins + 100) << "paid once";
}

TEST_F(FavourPopups, SharingPaysOnceAndOnlyForAShareThatWentOut) {
    ad().ShareCoins = 200;
    struct Case {
        const char* link;
        int paid;
    };
    for (const Case& c : {Case{"file:///etc/passwd", 0}, Case{"https://marksman.example/get", 200}}) {
        SCOPED_TRACE(c.link);
        // Clears the mark the pass before has set, so that the check after the tap proves this
        // share set it.
        Prefs::deleteKey("IsFBShared");
        ad().ShareUrl = c.link;
        ad().ShowSharePopUp();
        ASSERT_TRUE(up(sharing()));
        EXPECT_EQ(sharing()->Desc->text(), ad().ShareDesc);
        // Ends just before the close button is due; Share itself can be pressed without waiting
        // for it.
        game.until([] { return false; }, 2.4f);
        EXPECT_EQ(scaleOf(sharing()->CloseBtn), 0.0f) << "no close button in the first 2.5 s";
        const int coins = StoreManager::GET_COINS();
        ASSERT_TRUE(game.tap(sharing()->gameObject(), "Share"));
        EXPECT_FALSE(up(sharing()));
        // The mark is set for the refused link too. Whether coins are paid is a separate matter,
        // decided by the link going out.
        EXPECT_EQ(Prefs::getString("IsFBShared"), "true") << "pressing share counts";
        game.until([] { return false; }, 1.8f);
        EXPECT_EQ(StoreManager::GET_COINS(), coins);
        // The result is not checked here, because for the refused link the wait is meant to run
        // out. The next two checks compare coins and popup with what the case expects.
        game.until([] { return up(claim()); }, 1.0f);
        EXPECT_EQ(StoreManager::GET_COINS(), coins + c.paid);
        EXPECT_EQ(up(claim()), c.paid > 0);
        if (up(claim())) {
            EXPECT_EQ(claim()->Desc->text(), "Thank you for Sharing!");
            // Closes the claim so that it does not lie over whatever follows.
            claim()->Close();
        }
        game.frames(300);
        EXPECT_EQ(StoreManager::GET_COINS(), coins + c.paid) << "once";
    }
}

TEST_F(FavourPopups, TheShareAndTheRatingBelongToTheLevelJustCompleted) {
    constexpr int kConfigured = 3;
    ad().SharingPopInLevels = {kConfigured};
    ad().RatingPopInLevels = {kConfigured};
    ad().Watchvideoupgradelevelcomplete = {};
    // A share can be in three stages: its call scheduled, its popup waiting at the gate, or on
    // screen. Looking at just one of them would miss a share that had already moved on.
    const auto shareOffered = [] {
        return AdManager::instance->isInvoking("ShowSharePopUp") || PopupGate::instance->waiting() > 0 ||
               up(sharing());
    };
    // Play opens the newest unlocked level, here level 2, one before the configured level. The
    // loop thus covers a level where nothing is due and then level 3, where both popups are.
    Prefs::setInt(StoreManager::LEVELS_UNLOCK, kConfigured - 1);
    ASSERT_TRUE(game.pressPlay() && UIcontrol::Obj);
    for (const int level : {kConfigured - 1, kConfigured}) {
        SCOPED_TRACE(level);
        const bool due = level == kConfigured;
        ASSERT_EQ(UIcontrol::Levelselected, level);
        ASSERT_TRUE(win());
        // Where no rating is due, the wait has to run its full two seconds before it gives false.
        EXPECT_EQ(game.until([] { return up(rating()); }, 2.0f), due) << "the rating";
        if (up(rating())) {
            game.frames(kDropIn);
            // The rating is declined so that it does not hold back Next. The frames after it are
            // needed because presses right after an overlay closes stay with that overlay.
            ASSERT_TRUE(game.tap(rating()->gameObject(), "Later"));
            game.frames(kDropIn);
        }
        EXPECT_FALSE(shareOffered()) << "the share is decided on leaving the page";
        ASSERT_TRUE(game.tap(completePage(), "Next"));
        EXPECT_EQ(game.until(shareOffered, 2.0f), due) << "the share";
        const std::string next = UIcontrol::levelSceneName(level + 1);
        // The scene name alone is not enough: win() needs the new level's UIcontrol to exist and
        // be enabled, or it could act while the scene is still starting.
        ASSERT_TRUE(game.until(
            [&] { return game.scene() == next && UIcontrol::Obj && UIcontrol::Obj->isActiveAndEnabled(); },
            8.0f));
        game.frames(10);
    }
    // This wins level 4. The share was decided on leaving level 3 and has waited at the gate since
    // then for an outcome page to open over.
    ASSERT_TRUE(win());
    EXPECT_TRUE(game.until([] { return up(sharing()); }, 3.0f)) << "over the next outcome page";
}

TEST_F(FavourPopups, TheBackKeyClosesTheShareAndCoinClaimPopupsAsTheirCloseButtonsDoAndPaysNothing) {
    struct Case {
        const char* what;
        std::function<void()> open;
        // Looked up by a function when the case runs, so that the table does not hold a pointer
        // taken before the popup is opened.
        std::function<Behaviour*()> popup;
    };
    const Case cases[] = {
        {"share", [this] { ad().ShowSharePopUp(); }, [] { return sharing(); }},
        {"coin claim",
         [] {
             IAPCallbacksHandler::instance->AddCoins(50, AdManager::RewardDescType::WatchVideo,
                                                     AdManager::RewardType::Coins);
         },
         [] { return claim(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::deleteKey("IsFBShared");
        c.open();
        ASSERT_TRUE(up(c.popup()));
        game.until([] { return false; }, 3.0f); // its close grows in after 2.5 s
        // Taken after the popup opened, so the 50 coins of the coin claim case are not mistaken
        // for something the back key paid.
        const int coins = StoreManager::GET_COINS();
        game.back();
        EXPECT_FALSE(up(c.popup()));
        EXPECT_FALSE(OverlayService::current().anyOpen()) << "the game goes on";
        // Six seconds, longer than the delay with which share coins arrive, so a late payment
        // would be seen.
        game.frames(300);
        EXPECT_EQ(StoreManager::GET_COINS(), coins);
        EXPECT_FALSE(Prefs::hasKey("IsFBShared")) << "closing is no share";
        EXPECT_FALSE(up(claim()));
    }
}

// Rewarded videos fill and reach their reward after 1 s; the close button comes after 0.5 s.
struct CoinClaim : ::testing::Test {
    test::ShippedGame game;
    void SetUp() override {
        Settings::set("ads", "always,close=0.5,video=1");
        ASSERT_TRUE(game.launch());
        // The first video must be ready before a test offers it, as loading takes time.
        ASSERT_TRUE(game.until([] { return AdManager::instance->rewardVideoReady(); }, 5.0f));
    }
    static SandboxAdScreen& card() { return *SandboxAdScreen::instance.get(); }
};

TEST_F(CoinClaim, AnotherVideoPaysItsCoinsWithTwoToastsInOrderAndAClosedCardPaysNothing) {
    const int extra = AdManager::instance->RewardToWatchAnotherVideo;
    ASSERT_GT(extra, 0);
    IAPCallbacksHandler::instance->AddCoins(50, AdManager::RewardDescType::WatchVideo,
                                            AdManager::RewardType::Coins);
    ASSERT_TRUE(up(claim()));
    game.frames(kDropIn);
    EXPECT_EQ(claim()->Desc->text(), "Thank you for Watching!");
    EXPECT_EQ(claim()->RewardDesc->text(), "Your reward 50 Coins");
    const int coins = StoreManager::GET_COINS();

    // the card closed before its reward: nothing, and the popup stays
    ASSERT_TRUE(game.tap(claim()->gameObject(), "WatchVideo"));
    // The close button comes after 0.5 s and the reward after 1 s, so the card can be left unpaid
    // in between. The check that follows makes sure the reward had not been reached.
    ASSERT_TRUE(game.until([] { return card().canClose(); }, 1.0f));
    ASSERT_FALSE(card().rewardReached());
    ASSERT_TRUE(game.tap(card().Overlay.get(), "AdClose"));
    game.frames(30);
    EXPECT_TRUE(up(claim()));
    EXPECT_EQ(StoreManager::GET_COINS(), coins);

    // A second video has to load before the popup can offer one again.
    ASSERT_TRUE(game.until([] { return AdManager::instance->rewardVideoReady(); }, 5.0f));
    const std::size_t toastsBefore = toasts().size();
    ASSERT_TRUE(game.tap(claim()->gameObject(), "WatchVideo"));
    // Both conditions are needed: the reward makes the video pay, and the close button must be
    // there to be tapped.
    ASSERT_TRUE(game.until([] { return card().rewardReached() && card().canClose(); }, 3.0f));
    ASSERT_TRUE(game.tap(card().Overlay.get(), "AdClose"));
    game.frames(30);
    EXPECT_EQ(StoreManager::GET_COINS(), coins + extra);
    EXPECT_FALSE(up(claim())) << "closed, and the watch-again grant opens no other";
    const std::vector<std::string> shown = toasts();
    // Exactly two toasts for one payment. Their texts differ only in the capital of "Coins", so
    // comparing them by position is what proves their order.
    ASSERT_EQ(shown.size(), toastsBefore + 2);
    EXPECT_EQ(shown[toastsBefore], std::to_string(extra) + " coins added successfully");
    EXPECT_EQ(shown[toastsBefore + 1], std::to_string(extra) + " Coins added successfully");
}

TEST(FavourPopupsInPlay, ALevelPlayedThroughWithEveryPopupDueOpensNoneBeforeItsOutcomePage) {
    test::ShippedGame game;
    Settings::set("network", "online");
    ASSERT_TRUE(game.launch());
    AdManager& ad = *AdManager::instance;
    ad.RatingPopInLevels = {1};
    ad.SharingPopInLevels = {1}; // decided on leaving level 1, it waits for level 2's outcome page
    content::CampaignBot bot({.levels = {1, 2}, .autoplay = true, .secondsPerLevel = 180});
    // onLevel stays 0 until the popup is first seen and then keeps that level, so later sightings
    // do not overwrite it.
    struct Seen {
        Behaviour* popup;
        const char* what;
        int onLevel = 0;
    };
    // These pointers are used across the change from level 1 to level 2, so the test relies on the
    // handlers outliving the level scenes.
    Seen seen[] = {{rating(), "rating"}, {sharing(), "share"}, {claim(), "coin claim"}};
    bool granted = false, waitedThroughPlay = false;
    // One step lets the bot act, advances a single frame and then looks at the popups, so one that
    // opened even briefly off the outcome page is noticed.
    const auto step = [&] {
        bot.tick(test::ShippedGame::kFrame);
        game.frames(1);
        UIcontrol* level = UIcontrol::Obj.get();
        // Counts as play only while the level is enabled and not finished; the outcome page is
        // therefore excluded.
        const bool playing = level && level->isActiveAndEnabled() && !UIcontrol::Levelfinished;
        if (playing && UIcontrol::Levelselected == 2) {
            // a grant while the level runs: its popup waits for the outcome page, as the share does
            if (!granted) ad.AddCoinsWithDelay(1, 100, AdManager::RewardDescType::Other);
            granted = true;
            // Two waiting at once means the share from level 1 and the coin claim together. The
            // flag stays set once this was seen, since the gate empties later.
            waitedThroughPlay = waitedThroughPlay || PopupGate::instance->waiting() >= 2;
        }
        for (Seen& s : seen) {
            if (!up(s.popup)) continue;
            // A failure here returns from the lambda alone, which is why both loops below also ask
            // HasFatalFailure.
            ASSERT_TRUE(onOutcomePage()) << "the " << s.what << " popup opened off the outcome page";
            if (s.onLevel == 0) s.onLevel = UIcontrol::Levelselected;
        }
    };
    // The limit of 30000 frames is 600 s of game time, above the 180 s per level the bot is given,
    // so a bot that gets stuck ends the loop.
    for (int i = 0; i < 30000 && bot.reports().size() < 2 && !HasFatalFailure(); ++i) step();
    // the last outcome page and the popups that waited for it (the bot stays there)
    for (int i = 0; i < 300 && !HasFatalFailure(); ++i) step();
    // Has to hold before the levels are compared, because the loop also ends when its frames run
    // out.
    ASSERT_EQ(bot.reports().size(), 2u);
    EXPECT_TRUE(waitedThroughPlay) << "the share and the coin claim waited through level 2";
    EXPECT_EQ(seen[0].onLevel, 1) << "the rating after level 1";
    EXPECT_EQ(seen[1].onLevel, 2) << "the share on level 2's outcome page";
    EXPECT_EQ(seen[2].onLevel, 2) << "the coin claim on level 2's outcome page";
}

TEST(FavourPopupsInPlay, TheCampaignGoesOnPastTheShareLeftByItsCloseOnceItHasGrownIn) {
    test::ShippedGame game;
    Settings::set("network", "online");
    ASSERT_TRUE(game.launch());
    AdManager& ad = *AdManager::instance;
    ad.RatingPopInLevels = {};
    ad.Watchvideoupgradelevelcomplete = {};
    ad.SharingPopInLevels = {1};
    // as the campaign run plays: the share decided after level 1 comes over level 2's outcome
    // page, and the bot leaves it by its close to go on to level 3
    content::CampaignBot bot({.levels = {1, 2, 3}, .autoplay = true, .secondsPerLevel = 180});
    int shareOnLevel = 0;
    float shareUpFor = 0;
    bool closeHeldBack = true;
    // 40000 frames are 800 s, more than the 540 s the bot may use for three levels. Running out
    // shows as a missing report further down.
    for (int i = 0; i < 40000 && !bot.done() && !HasFatalFailure(); ++i) {
        bot.tick(test::ShippedGame::kFrame);
        game.frames(1);
        if (!up(sharing())) continue;
        if (shareOnLevel == 0) shareOnLevel = UIcontrol::Levelselected;
        // Adds up the frames the popup is on screen, giving the time it took the bot to leave it.
        shareUpFor += test::ShippedGame::kFrame;
        // Checked up to 2.4 s, a little before the button is due at 2.5 s, so the exact frame does
        // not matter. One frame with a scale other than 0 makes the flag false for good.
        if (shareUpFor < 2.4f) closeHeldBack = closeHeldBack && scaleOf(sharing()->CloseBtn) == 0.0f;
    }
    EXPECT_EQ(shareOnLevel, 2);
    EXPECT_TRUE(closeHeldBack) << "its close is not there for the first 2.5 s";
    EXPECT_GT(shareUpFor, 2.5f) << "left only once its close had come";
    EXPECT_EQ(Prefs::getString("IsFBShared", "false"), "false") << "left by its close, not shared";
    EXPECT_FALSE(ad.Sessionpopupopened) << "the favour popups leave the launch's popup mark alone";
    ASSERT_EQ(bot.reports().size(), 3u);
    // Outcomes are compared by name so that a failure prints words and the level instead of bare
    // numbers.
    for (const content::LevelReport& r : bot.reports())
        EXPECT_STREQ(content::LevelReport::outcomeName(r.outcome),
                     content::LevelReport::outcomeName(content::LevelReport::Outcome::Complete))
            << "level " << r.level;
}

} // namespace
