/*
 * Plays the shipped game with sandbox ads and checks what a rewarded video gives: coins paid
 * exactly once, or the weapon's ammunition back. A test brings the game to a page that offers a
 * video, waits until one is ready, taps the button, watches the card to its reward and closes it,
 * and only then looks at the balance or the rifle. The first test leaves all of this to the bot,
 * while the others touch the screen themselves. Balances and ammunition are read before the video,
 * since the expected values are worked out from them.
 */
#include <gtest/gtest.h>

#include "ads/core/AdManager.h"
#include "content/bots/CampaignBot.h"
#include "game/session/LevelTarget.h"
#include "game/session/StoreManager.h"
#include "game/session/Tutorialscript.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/weapons/GenericShooter_Assault.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/services/SandboxAdScreen.h"
#include "platform/services/Settings.h"
#include "platform/ui/RectTransform.h"
#include "ui/pages/Page.h"

using namespace mk;

namespace {

// The shipped game with sandbox networks that always fill; rewarded videos run 1 s.
struct RewardVideos : ::testing::Test {
    test::ShippedGame game;
    void SetUp() override {
        // Set before the launch, so that the ad networks already find it when the game starts
        // them.
        Settings::set("ads", "always,close=0.5,video=1");
        ASSERT_TRUE(game.launch());
    }
    static SandboxAdScreen& card() { return *SandboxAdScreen::instance.get(); }
    // Goes by activeInHierarchy, so a page under a hidden parent counts as closed, and so does an
    // unset one.
    static bool open(const Ref<Page>& page) { return page && page->gameObject()->activeInHierarchy(); }
    static GameObject* pageObject(const Ref<Page>& page) { return page ? page->gameObject() : nullptr; }
    // A video takes time to load. Tapping a video button before this returns true would test the
    // case without an ad.
    bool videoReady() {
        return game.until([] { return AdManager::instance && AdManager::instance->rewardVideoReady(); },
                          5.0f);
    }
    // A player who watches the card to its reward and closes it with the close button.
    void watchToTheReward() {
        ASSERT_TRUE(game.until([] { return card().showing(); }, 1.0f)) << "no card came";
        // Both are needed: closing before the reward is reached would give it up, and without the
        // close button the tap below would find nothing to press.
        ASSERT_TRUE(game.until([] { return card().rewardReached() && card().canClose(); }, 5.0f));
        ASSERT_TRUE(game.tap(card().Overlay.get(), "AdClose"));
        ASSERT_FALSE(card().showing());
    }
    // Every bullet straight ahead, one touch at a time, until the magazine is empty.
    void missEveryShot() {
        // The limit of 40 only keeps a rifle that does not fire from looping forever. Normally the
        // loop ends when the magazine is empty or the offer opens.
        for (int i = 0; i < 40 && genericShooter::myScript && genericShooter::myScript->currentammo > 0 &&
                        !open(UIcontrol::Obj->_addbulletpage);
             ++i) {
            // the finger goes down and up where it is: the rifle fires where it points
            game.until([] { return !genericShooter::Readytoshootnow; }, 3.0f);
            game.frames(5);
            InputDriver::touchBegin(0, test::ShippedGame::centre());
            // The rifle fires on release, and only once it is raised; lifting the finger earlier
            // would spend no bullet.
            ASSERT_TRUE(game.until([] { return genericShooter::Readytoshootnow; }, 3.0f));
            InputDriver::touchEnd(0, test::ShippedGame::centre());
            game.frames(1);
            if (HasFatalFailure()) return;
            // the rifle reloads before the next touch
            game.until(
                [] { return !genericShooter::myScript->reloading() && !playercontroller::Showinghitcamera; },
                8.0f);
        }
    }
};

TEST_F(RewardVideos, TheBotFinishesLevelOneAndItsDoubleCoinsArePaidOnceToTheSavedBalance) {
    // Levels 1 and 5 are named so that the bot has to leave level 1 through its pages, and
    // takeVideos makes it accept the double coins on the way.
    content::CampaignBot bot(
        {.levels = {1, 5}, .menuLevels = 3, .autoplay = true, .secondsPerLevel = 180, .takeVideos = true});
    auto step = [&] {
        bot.tick(test::ShippedGame::kFrame);
        game.frames(1);
    };
    for (int i = 0; i < 20000 && bot.reports().empty(); ++i) step();
    ASSERT_EQ(bot.reports().size(), 1u);
    ASSERT_EQ(bot.reports()[0].outcome, content::LevelReport::Outcome::Complete);
    // Read in the step in which the report appears, before the video has paid; the checks below
    // add kVideoCoins to this amount.
    const int afterLevel = StoreManager::GET_COINS();
    // current() is null between levels, so this runs the bot through the complete page and its
    // video until the next level begins.
    for (int i = 0; i < 20000 && !bot.current(); ++i) step(); // on into level 5
    ASSERT_NE(bot.current(), nullptr);
    // The ad's closing and the game's reward message must each occur exactly once; a second
    // message would mean a second payment.
    EXPECT_EQ(Log::count("Sandbox ad closed after its reward"), 1u);
    EXPECT_EQ(Log::count("------ VideoWatchedSuccessfully isRewarded=True"), 1u);
    EXPECT_EQ(StoreManager::GET_COINS(), afterLevel + UIcontrol::kVideoCoins);

    // A new launch has to take the balance from storage, so this fails if the coins were added
    // only in memory.
    ASSERT_TRUE(game.relaunch());
    EXPECT_EQ(StoreManager::GET_COINS(), afterLevel + UIcontrol::kVideoCoins) << "saved";
}

TEST_F(RewardVideos, OutOfBulletsTheVideoRefillsAndTheLevelGoesOnThenTheFailPagesCoinVideoPaysOnce) {
    ASSERT_TRUE(game.pressPlay());
    // the intro, the first reload, then the tutorial's first help
    ASSERT_TRUE(game.until([] { return Tutorialscript::Obj && Tutorialscript::Obj->count == 1; }, 12.0f));
    // Taken before the first shot: the refill is expected to restore the level's full number of
    // bullets.
    const int budget = LevelTarget::instance->NumberOfBullets;
    missEveryShot();
    ASSERT_TRUE(game.until([] { return open(UIcontrol::Obj->_addbulletpage); }, 3.0f));
    ASSERT_TRUE(videoReady());
    ASSERT_TRUE(game.tap(pageObject(UIcontrol::Obj->_addbulletpage), "WatchVideo"));
    watchToTheReward();
    EXPECT_FALSE(open(UIcontrol::Obj->_addbulletpage));
    EXPECT_EQ(genericShooter::myScript->currentammo, budget);
    // If the offer's countdown went on behind the video, it would fail the level during these
    // frames.
    game.frames(200);
    EXPECT_FALSE(open(UIcontrol::Obj->_levelfailpage)) << "the level goes on with the refill";
    EXPECT_FALSE(UIcontrol::Levelfinished);

    missEveryShot();
    ASSERT_TRUE(game.until([] { return open(UIcontrol::Obj->_addbulletpage); }, 3.0f));
    ASSERT_TRUE(game.tap(pageObject(UIcontrol::Obj->_addbulletpage), "Nothanks"));
    ASSERT_TRUE(game.until([] { return open(UIcontrol::Obj->_levelfailpage); }, 5.0f));
    ASSERT_TRUE(videoReady());
    // Read with the fail page already open, so the difference is the video's payment alone.
    const int before = StoreManager::GET_COINS();
    ASSERT_TRUE(game.tap(pageObject(UIcontrol::Obj->_levelfailpage), "Coins"));
    watchToTheReward();
    // Leaves time for a second payment, which would make the difference more than 1000.
    game.frames(150);
    EXPECT_EQ(StoreManager::GET_COINS(), before + 1000);
}

// The assault rifle's offer refills what it started with: its magazine and its reserve.
TEST_F(RewardVideos, OutOfRoundsTheVideoLoadsTheAssaultRifleAgainAndItFires) {
    playercontroller::Gunindexvalue = 4; // gun 5
    Prefs::setInt(StoreManager::LEVELS_UNLOCK, 2);
    ASSERT_TRUE(game.pressPlay());
    ASSERT_TRUE(game.until([] { return playercontroller::IsIntrofinished; }, 8.0f));
    GenericShooter_Assault* rifle = GenericShooter_Assault::myScript.get();
    ASSERT_NE(rifle, nullptr);
    // Both are read before the reserve is emptied below; they are what the video has to give back.
    const int magazine = rifle->ammoToReload;
    const int reserve = rifle->ammo;
    rifle->ammo = 0; // the magazine in hand is the last
    UIcontrol::targetScore = 1000;
    GameObject* fire = game.program.world().find("Shootbutton");
    ASSERT_NE(fire, nullptr);
    const Vec2 at = static_cast<RectTransform*>(fire->transform())->screenRect().center();
    // Held until the magazine is empty. With no reserve there is no reload, so the offer follows.
    InputDriver::touchBegin(1, at);
    ASSERT_TRUE(game.until([] { return open(UIcontrol::Obj->_addbulletpage); }, 8.0f));
    InputDriver::touchEnd(1, at);
    ASSERT_TRUE(videoReady());
    ASSERT_TRUE(game.tap(pageObject(UIcontrol::Obj->_addbulletpage), "WatchVideo"));
    watchToTheReward();
    EXPECT_FALSE(open(UIcontrol::Obj->_addbulletpage));
    // A game left paused after the video would keep the refilled rifle from firing.
    EXPECT_FALSE(UIcontrol::isGamePaused);
    EXPECT_EQ(rifle->currentammo, magazine);
    EXPECT_EQ(rifle->ammo, reserve);
    // The count so far is the base: at least four further shots are required, so one stray round
    // does not pass for a working rifle.
    const int fired = rifle->shotsFired();
    game.frames(150); // the reload
    InputDriver::touchBegin(1, at);
    game.frames(50);
    InputDriver::touchEnd(1, at);
    EXPECT_GT(rifle->shotsFired(), fired + 3) << "the refilled rifle fires again";
    EXPECT_FALSE(open(UIcontrol::Obj->_levelfailpage));
}

} // namespace
