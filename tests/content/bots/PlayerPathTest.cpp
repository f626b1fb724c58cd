// The roads a player takes through the shipped game, and the faults found on them.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "content/bots/CampaignBot.h"
#include "game/session/LevelTarget.h"
#include "game/session/Levelshandler.h"
#include "game/session/StoreManager.h"
#include "game/session/Tutorialscript.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/weapons/BulletDummy.h"
#include "game/weapons/GenericShooter_Assault.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/pages/LevelFailPage.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/Page.h"
#include "ui/pages/UIManager.h"
#include "ui/pages/UpgradePage.h"
#include "ui/pages/Watchvideoupgradescript.h"

using namespace mk;

namespace {

// An unset page counts as closed, so a check that a page is not open also passes when the scene
// has no such page.
bool isOpen(const Ref<Page>& p) {
    return p && p->isOpen();
}

// gtest builds a new fixture for each test, so each one gets a ShippedGame of its own. The helpers
// use ASSERT, which on failure leaves only the helper itself; a test that must not go on after
// that asks HasFatalFailure().
struct PlayerPath : ::testing::Test {
    test::ShippedGame game;

    // Looked up at each call and dereferenced unchecked: call it only while a scene with a
    // UIcontrol is loaded, and do not keep the reference across a scene change.
    UIcontrol& ui() { return *UIcontrol::Obj; }
    // Level 1's targets, nearest first.
    std::vector<AIBasescript*> targetsByDistance() {
        // Entries that no longer point at a target are skipped. The result is a copy of plain
        // pointers, so a caller's indexes stay put whatever happens to AllAIproperties afterwards.
        std::vector<AIBasescript*> out;
        for (auto& t : ui().AllAIproperties)
            if (t) out.push_back(t.get());
        // Only z is compared: a board far to the side counts as no farther than one straight ahead
        // at the same z.
        std::sort(out.begin(), out.end(), [](AIBasescript* a, AIBasescript* b) {
            return a->transform()->position().z < b->transform()->position().z;
        });
        return out;
    }
    // Into level 1 from a fresh launch, past the intro to the tutorial's first help.
    void intoLevelOne() {
        ASSERT_TRUE(game.launch());
        ASSERT_TRUE(game.pressPlay());
        ASSERT_TRUE(game.until([] { return Tutorialscript::Obj && Tutorialscript::Obj->count == 1; }, 12.0f));
        // found before any shot: in flight the bullet leaves the rig
        bullet = game.program.world().find("MainPlayer")->getComponentInChildren<BulletDummy>(true);
        ASSERT_NE(bullet, nullptr);
    }
    // Into level n as a player whose newest level it is: the menu's first Play, then the intro.
    void intoLevel(int n) {
        ASSERT_TRUE(game.launch());
        // Stored between the launch and Play, because Play chooses the level from it; the check on
        // Levelselected below confirms that it did.
        Prefs::setInt(StoreManager::LEVELS_UNLOCK, n);
        ASSERT_TRUE(game.pressPlay());
        ASSERT_EQ(UIcontrol::Levelselected, n);
        ASSERT_TRUE(game.until([] { return playercontroller::IsIntrofinished; }, 8.0f));
        bullet = game.program.world().find("MainPlayer")->getComponentInChildren<BulletDummy>(true);
        ASSERT_NE(bullet, nullptr);
    }
    // Runs the bot until it is done or `seconds` of game time pass.
    void runBot(content::CampaignBot& bot, float seconds) {
        // The bot acts before the frame runs, so the frame sees its input. Reaching the time limit
        // is not reported here: the caller has to check bot.done().
        for (float t = 0; t < seconds && !bot.done(); t += test::ShippedGame::kFrame) {
            bot.tick(test::ShippedGame::kFrame);
            game.frames(1);
        }
    }
    // Set by intoLevelOne() and intoLevel(), null before. shoot() dereferences it unchecked, so
    // one of the two must have succeeded first.
    BulletDummy* bullet = nullptr;
    // One shot at the target, then until the bullet is home and the rifle may rise again
    // (or the level ended).
    void shoot(AIBasescript& target) {
        game.aimAndFire(test::ShippedGame::aimPoint(target));
        // aimAndFire may have failed fatally, and that returns only from its own body; waiting for
        // a shot that was not fired would just add a second, misleading failure.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(game.until(
            [&] {
                // A finished level or an open offer ends the wait at once, since the rifle need
                // not become ready again after either. Otherwise all three must hold together: the
                // bullet's object is inactive, the reload is over and the hit camera is gone.
                return UIcontrol::Levelfinished || isOpen(ui()._addbulletpage) ||
                       (!bullet->gameObject()->activeInHierarchy() &&
                        !genericShooter::myScript->reloading() && !playercontroller::Showinghitcamera);
            },
            8.0f));
    }
    // Shoots the two near boards, leaving the far one standing.
    void shootNearBoards() {
        // Taken once, before the first shot, so that targets[1] still means the middle board after
        // the nearest has been hit.
        auto targets = targetsByDistance();
        ASSERT_EQ(targets.size(), 3u);
        shoot(*targets[0]);
        if (HasFatalFailure()) return;
        shoot(*targets[1]);
    }
};

// The second round relaunches within the same process, so a static left over from the first
// session would show up as a Play that leads elsewhere. No level is completed in between, which is
// why both rounds expect level 1.
TEST_F(PlayerPath, EveryLaunchStartsANewSessionSoPlayGoesStraightIntoTheLevel) {
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        ASSERT_TRUE(launch == 1 ? game.launch() : game.relaunch());
        ASSERT_TRUE(game.pressPlay()) << "Play did not lead into the level";
        EXPECT_EQ(game.scene(), "THEME1");
        EXPECT_EQ(UIcontrol::Levelselected, 1);
    }
}

TEST_F(PlayerPath, TheLastBulletAtAFarTargetCompletesTheLevelAndTheOfferNeverFailsIt) {
    intoLevelOne();
    shootNearBoards();
    ASSERT_FALSE(HasFatalFailure());
    // Read before the deciding shot, so the comparison at the end covers whatever that shot sets
    // off.
    const int lives = LevelFailPage::TotalLives;
    // One round left means the same shot empties the rifle and takes the last board, so running
    // out of bullets and completing the level compete.
    genericShooter::myScript->currentammo = 1; // the far board takes the last bullet
    // The list is fetched again, but the far board is its last entry whether or not the two struck
    // ones are still in it.
    shoot(*targetsByDistance().back());
    ASSERT_TRUE(game.until([&] { return isOpen(ui()._levelcompletepage); }, 6.0f));
    // A condition that is always false makes until() run its full time and return false; the
    // result is ignored on purpose. The other waits of this form work the same way.
    game.until([] { return false; }, 8.0f); // well past any offer's countdown
    EXPECT_TRUE(isOpen(ui()._levelcompletepage));
    EXPECT_FALSE(isOpen(ui()._levelfailpage));
    EXPECT_FALSE(isOpen(ui()._addbulletpage));
    EXPECT_EQ(LevelFailPage::TotalLives, lives);
}

TEST_F(PlayerPath, TheLastBulletOnTheLastTargetWithTheScoreShortFailsOnceForOneLife) {
    intoLevelOne();
    shootNearBoards();
    ASSERT_FALSE(HasFatalFailure());
    const int lives = LevelFailPage::TotalLives;
    // Changed only after the near boards are down, so the level is still open when the last bullet
    // flies.
    UIcontrol::targetScore = 1000; // the last board will not be enough
    genericShooter::myScript->currentammo = 1;
    // Empties the log so that the count below covers only what follows the last shot.
    Log::clear();
    shoot(*targetsByDistance().back());
    ASSERT_TRUE(game.until([&] { return isOpen(ui()._levelfailpage); }, 8.0f));
    // Eight more seconds give a second failure time to appear; it would show as a count of 2 or as
    // a second life gone.
    game.until([] { return false; }, 8.0f);
    EXPECT_EQ(Log::count("Level Failed"), 1u);
    EXPECT_EQ(LevelFailPage::TotalLives, lives - 1);
    EXPECT_FALSE(isOpen(ui()._levelcompletepage));
    EXPECT_FALSE(isOpen(ui()._addbulletpage));
}

TEST_F(PlayerPath, DecliningTheOfferUnderTheHitCameraKeepsTheTargetsFrozen) {
    intoLevelOne();
    // With the score out of reach and a single round, hitting the nearest board leaves two
    // standing and the rifle empty, which brings up the offer. shoot() then returns on the open
    // offer, while the hit camera may still be running.
    UIcontrol::targetScore = 1000;
    genericShooter::myScript->currentammo = 1;
    auto targets = targetsByDistance();
    shoot(*targets[0]);
    ASSERT_TRUE(game.until([&] { return isOpen(ui()._addbulletpage); }, 3.0f));
    game.until([] { return false; }, 0.1f); // its button grows from nothing
    // A precondition of the case: with the hit camera already down, declining would not overlap it
    // and the final check would prove nothing.
    ASSERT_TRUE(playercontroller::Obj->Hitcamera->gameObject()->activeSelf())
        << "the hit camera is still up when the offer is declined";
    ASSERT_TRUE(game.tap(ui()._addbulletpage->gameObject(), "Nothanks"));
    ASSERT_TRUE(game.until([&] { return isOpen(ui()._levelfailpage); }, 1.0f));
    // The end of the hit camera is the moment at which the targets could be set going again, so
    // the check comes after it, with ten frames to spare.
    ASSERT_TRUE(game.until([] { return !playercontroller::Showinghitcamera; }, 6.0f));
    game.frames(10);
    // Frozen means that the target's script is disabled. Only the two boards that were not shot
    // are checked.
    for (AIBasescript* standing : {targets[1], targets[2]}) EXPECT_FALSE(standing->enabled()) << "released";
}

TEST_F(PlayerPath, ThePausePageTakesTheTouchesMeantForTheHudUnderIt) {
    intoLevelOne();
    GameObject* sound = game.program.world().find("SoundBtn");
    ASSERT_NE(sound, nullptr);
    // Taken once, before the pause, so both touches land on exactly the same point and only the
    // page between them and the switch differs.
    const Vec2 at = static_cast<RectTransform*>(sound->transform())->screenRect().center();
    // One frame with the finger down and one after it is lifted, so that the game sees a complete
    // press. The returned setting is text: "true" says the switch was not reached, "false" that it
    // flipped.
    const auto touch = [&] {
        InputDriver::touchBegin(0, at);
        game.frames(1);
        InputDriver::touchEnd(0, at);
        game.frames(1);
        return Prefs::getString(StoreManager::ISPLAYING_SOUND);
    };
    ASSERT_TRUE(game.tap(game.program.world().find("Pause"), "Pause"));
    EXPECT_EQ(touch(), "true") << "the sound switch answered through the dimming";
    ASSERT_TRUE(game.tap(ui().Pauseset.get(), "Resume"));
    EXPECT_EQ(touch(), "false") << "the same touch with the page closed is the switch's";
}

TEST_F(PlayerPath, PauseThenHomeLeavesTheLevelWithTimeRunning) {
    intoLevelOne();
    ASSERT_TRUE(game.tap(game.program.world().find("Pause"), "Pause"));
    // Pausing stops game time, so the tap on Home below has to work while the time scale is 0.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_TRUE(game.tap(ui().Pauseset.get(), "Home"));
    ASSERT_TRUE(game.until([&] { return game.scene() == "UI"; }, 3.0f));
    // The time scale is not tied to a scene: left at 0, it would follow the player into the next
    // level, where the intro could not end. The rest of the test plays that through.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // and the next level starts: its intro ends
    game.frames(2);
    ASSERT_TRUE(UIManager::Obj);
    // The level and its scene name are set before the loading page is shown, because the page
    // loads whatever Levelname holds.
    UIcontrol::Levelselected = 1;
    LoadingPage::Levelname = "THEME1";
    UIManager::Obj->ShowLoadingPage();
    ASSERT_TRUE(game.until([&] { return game.scene() == "THEME1"; }, 3.0f));
    EXPECT_TRUE(game.until([] { return playercontroller::IsIntrofinished; }, 8.0f));
}

TEST_F(PlayerPath, ASceneThatCannotLoadLeadsBackToLevelSelection) {
    // from the menu's loading page, and from a level scene's
    ASSERT_TRUE(game.launch());
    // The level scenes used here are THEME1 to THEME3, so this name cannot be loaded. From the
    // menu the failure is handled in place: the loading page closes and level selection opens
    // without a scene change.
    LoadingPage::Levelname = "THEME9";
    UIManager::Obj->ShowLoadingPage();
    game.frames(2);
    EXPECT_FALSE(UIManager::Obj->_loadingpage->isOpen());
    EXPECT_TRUE(UIManager::Obj->_levelselectionpage->isOpen());
    EXPECT_TRUE(Log::containsFragment("\"THEME9\" could not be loaded"));

    // Level selection is open after the failed load, so the menu page has to come back before Play
    // can be pressed.
    UIManager::Obj->ShowMenuPage();
    ASSERT_TRUE(game.pressPlay());
    LoadingPage::Levelname = "THEME9";
    ui().Loadingset->getComponent<LoadingPage>()->Gotolevel(false);
    // From inside a level the way back leads through the menu scene, so wait for "UI" first and
    // allow one more frame before looking at its pages.
    ASSERT_TRUE(game.until([&] { return game.scene() == "UI"; }, 2.0f));
    game.frames(1);
    EXPECT_TRUE(UIManager::Obj->_levelselectionpage->isOpen());
    EXPECT_FALSE(UIManager::Obj->_loadingpage->isOpen());
}

TEST_F(PlayerPath, ALevelWithoutItsStageIsAnErrorAndPaysNothing) {
    ASSERT_TRUE(game.launch());
    // Coins and stars are noted before the scene loads, so a payment at any point from there on
    // shows.
    const int coins = StoreManager::GET_COINS();
    const std::string stars = Prefs::getString(StoreManager::LevelStarsData);
    UIcontrol::Levelselected = 2; // an even level never lives in THEME1
    game.program->scenes().load("THEME1");
    game.frames(2);
    EXPECT_TRUE(Log::contains("Level 2 has no stage in this scene"));
    // Reports the targets as done without a shot. In a level without a stage this must not finish
    // it, pay coins, unlock the next level or store stars.
    ui().TargetCompleted();
    game.until([] { return false; }, 5.0f);
    EXPECT_FALSE(UIcontrol::Levelfinished);
    EXPECT_FALSE(isOpen(ui()._levelcompletepage));
    EXPECT_EQ(StoreManager::GET_COINS(), coins);
    // The fallback is 1, so the check holds both when nothing was stored and when level 1 was.
    EXPECT_EQ(Prefs::getInt(StoreManager::LEVELS_UNLOCK, 1), 1);
    EXPECT_EQ(Prefs::getString(StoreManager::LevelStarsData), stars);
}

TEST_F(PlayerPath, TheBotPlaysFromTheMenuThroughThePagesAndReportsEachLevel) {
    ASSERT_TRUE(game.launch());
    content::CampaignBot::Plan plan;
    // Names a number of levels and not which ones: the bot takes what the menu and the complete
    // page lead to, so the second report is only required to be past level 1.
    plan.menuLevels = 2;
    content::CampaignBot bot(plan);
    for (float t = 0; t < 200 && !bot.done(); t += test::ShippedGame::kFrame) {
        bot.tick(test::ShippedGame::kFrame);
        game.frames(1);
    }
    // The loop also ends at its time limit, so this tells a finished run from one that was cut
    // off.
    ASSERT_TRUE(bot.done());
    ASSERT_EQ(bot.reports().size(), 2u);
    const auto& first = bot.reports()[0];
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.outcome, content::LevelReport::Outcome::Complete);
    EXPECT_EQ(first.targetsHit, 3);
    EXPECT_EQ(first.targetsRegistered, 3);
    EXPECT_EQ(first.bulletBudget, 8);
    EXPECT_EQ(first.coinsEarned, 1050);
    EXPECT_GE(first.score, first.targetScore);
    EXPECT_GT(bot.reports()[1].level, 1) << "the next level with content";
    EXPECT_EQ(bot.reports()[1].outcome, content::LevelReport::Outcome::Complete);
    // Completing level 1 must have unlocked at least level 2. It may be more, since the second
    // level played can lie further on.
    EXPECT_GE(Prefs::getInt(StoreManager::LEVELS_UNLOCK, 1), 2);
}

} // namespace

namespace {

TEST_F(PlayerPath, LaterInALaunchTheBotGoesThroughLevelSelectionAndTheUpgradePage) {
    intoLevelOne();
    // Going home from level 1 uses up the session's first Play, the one that goes straight into a
    // level. Only after that does the bot have to pass through level selection and the upgrade
    // page.
    ASSERT_TRUE(game.tap(game.program.world().find("Pause"), "Pause"));
    ASSERT_TRUE(game.tap(ui().Pauseset.get(), "Home"));
    ASSERT_TRUE(game.until([&] { return game.scene() == "UI"; }, 3.0f));
    content::CampaignBot::Plan plan;
    plan.levels = {1};
    content::CampaignBot bot(plan);
    bool sawLevels = false, sawUpgrade = false;
    for (float t = 0; t < 60 && !bot.done(); t += test::ShippedGame::kFrame) {
        bot.tick(test::ShippedGame::kFrame);
        game.frames(1);
        // Looked at in every frame and kept, because both pages are closed again by the time the
        // bot is done. The instances are tested first, as they may be unset while a level scene is
        // up.
        sawLevels = sawLevels || (LevelselectionPage::instance && LevelselectionPage::instance->isOpen());
        sawUpgrade = sawUpgrade || (UpgradePage::instance && UpgradePage::instance->isOpen());
    }
    EXPECT_TRUE(sawLevels);
    EXPECT_TRUE(sawUpgrade);
    ASSERT_EQ(bot.reports().size(), 1u) << game.scene() << bot.done();
    EXPECT_EQ(bot.reports()[0].outcome, content::LevelReport::Outcome::Complete);
}

// Leaving level 4 for a level further on goes by the complete page's Upgrade, and the gun
// offer the shipped documents open after level 4 stands in the way: closed, the road goes on.
TEST_F(PlayerPath, TheBotClosesTheGunOfferOnItsWayFromUpgradeToALevelFurtherOn) {
    ASSERT_TRUE(game.launch());
    content::CampaignBot bot({.levels = {4, 47}, .autoplay = true, .secondsPerLevel = 180});
    bool offered = false;
    for (float t = 0; t < 300 && !bot.done(); t += test::ShippedGame::kFrame) {
        bot.tick(test::ShippedGame::kFrame);
        game.frames(1);
        // The bot closes the offer itself, so it has to be caught while open; the flag tells a
        // road without the offer from one where it was met and closed.
        offered = offered || (Watchvideoupgradescript::Obj && Watchvideoupgradescript::Obj->isOpen());
    }
    EXPECT_TRUE(offered) << "the road meets the offer";
    ASSERT_EQ(bot.reports().size(), 2u) << game.scene();
    EXPECT_EQ(bot.reports()[1].level, 47);
    EXPECT_EQ(bot.reports()[1].outcome, content::LevelReport::Outcome::Complete);
}

} // namespace

// Faults a player ran into in the shipped game, each on the road where it was found.
namespace {

TEST_F(PlayerPath, AnEmptiedAssaultRifleEndsTheLevelThroughTheOfferThenTheFailPage) {
    // The index counts from 0. It is set before intoLevel() so that the level comes up with this
    // gun in hand.
    playercontroller::Gunindexvalue = 4; // gun 5, the first assault rifle
    intoLevel(2);
    ASSERT_FALSE(HasFatalFailure());
    GenericShooter_Assault* rifle = GenericShooter_Assault::myScript.get();
    ASSERT_NE(rifle, nullptr);
    rifle->ammo = rifle->ammoToReload; // one magazine in reserve: the rest would only take longer
    UIcontrol::targetScore = 1000;     // whatever the rounds strike, the score stays short
    GameObject* fire = game.program.world().find("Shootbutton");
    ASSERT_NE(fire, nullptr);
    const Vec2 at = static_cast<RectTransform*>(fire->transform())->screenRect().center();
    // One finger stays on the button the whole time: the rifle keeps firing, refills once from its
    // reserve and runs dry. The finger is lifted only after the offer is up.
    InputDriver::touchBegin(1, at);
    ASSERT_TRUE(game.until([&] { return isOpen(ui()._addbulletpage); }, 15.0f))
        << "rounds left: " << rifle->currentammo << " + " << rifle->ammo;
    InputDriver::touchEnd(1, at);
    // Both counts belong in the sum: an empty magazine with rounds left in reserve would be a
    // reload, not the end of the ammunition.
    EXPECT_EQ(rifle->currentammo + rifle->ammo, 0);
    // Two seconds without an answer must leave the offer up, and the fail page must follow within
    // five more. The countdown may therefore end between about 2 and 7 seconds after the offer
    // appeared.
    game.until([] { return false; }, 2.0f);
    EXPECT_TRUE(isOpen(ui()._addbulletpage)) << "the offer stays until answered";
    EXPECT_FALSE(isOpen(ui()._levelfailpage));
    ASSERT_TRUE(game.until([&] { return isOpen(ui()._levelfailpage); }, 5.0f))
        << "its countdown fails the level";
    EXPECT_FALSE(isOpen(ui()._addbulletpage));
}

TEST_F(PlayerPath, TheAssaultRiflesMagazineAndReserveCountDownOnTheHud) {
    playercontroller::Gunindexvalue = 4;
    intoLevel(2);
    ASSERT_FALSE(HasFatalFailure());
    GenericShooter_Assault* rifle = GenericShooter_Assault::myScript.get();
    ASSERT_NE(rifle, nullptr);
    GameObject* label = game.program.world().find("Magazine");
    ASSERT_NE(label, nullptr);
    const Text* magazine = label->getComponent<Text>();
    // Reads the rifle at each call, so the label is compared with the counts of that moment in the
    // form "magazine/reserve".
    const auto rounds = [&] {
        return std::to_string(rifle->currentammo) + "/" + std::to_string(rifle->ammo);
    };
    const int reserve = rifle->ammo;
    // Before the first shot the magazine is full, so its count equals ammoToReload.
    EXPECT_EQ(magazine->text(), std::to_string(rifle->ammoToReload) + "/" + std::to_string(reserve));
    const Vec2 at = static_cast<RectTransform*>(game.program.world().find("Shootbutton")->transform())
                        ->screenRect()
                        .center();
    InputDriver::touchBegin(1, at);
    game.frames(20);
    InputDriver::touchEnd(1, at);
    // One more frame after the release lets the label take in the last change of the counts.
    game.frames(1);
    EXPECT_LT(rifle->currentammo, rifle->ammoToReload) << "nothing was fired";
    EXPECT_EQ(magazine->text(), rounds());
    // emptied, the magazine is filled from the reserve, and the count says so
    InputDriver::touchBegin(1, at);
    // A smaller reserve is the sign of a refill. The exact counts are left open, because the
    // finger is still down and the rifle may fire again before it is lifted.
    ASSERT_TRUE(game.until([&] { return rifle->ammo < reserve; }, 10.0f));
    InputDriver::touchEnd(1, at);
    game.frames(1);
    EXPECT_EQ(magazine->text(), rounds());
}

// Level 5's board is 22 units out: the last bullet lands on it after the offer's second.
TEST_F(PlayerPath, TheLastBulletTakingTheLastTargetWithTheScoreShortNeverFlashesTheOffer) {
    intoLevel(5);
    ASSERT_FALSE(HasFatalFailure());
    auto targets = targetsByDistance();
    ASSERT_EQ(targets.size(), 1u) << "the plates do not hold the level open";
    AIBasescript& board = *targets[0];
    // Two hits of 10 give 20, which stays 10 short, so the level has to fail although its only
    // target is gone.
    UIcontrol::targetScore = 30; // its two hits make 20
    // Two rounds for the two hits: the shot that takes the board is also the last one.
    genericShooter::myScript->currentammo = 2;
    bool offered = false;
    // Notes whether the offer is open and hands the condition through unchanged. Called inside the
    // waits, it also catches an offer that shows for a single frame.
    auto watch = [&](bool done) {
        offered = offered || isOpen(ui()._addbulletpage);
        return done;
    };
    for (int shot = 0; shot < 2; ++shot) {
        // shoot() is no use here: its wait ends quietly on an open offer, which is exactly what
        // must be noticed. This wait also requires the rifle to be lowered before the next aim.
        ASSERT_TRUE(game.until(
            [&] {
                return watch(!genericShooter::Readytoshootnow && !playercontroller::Showinghitcamera &&
                             !bullet->gameObject()->activeInHierarchy() &&
                             !genericShooter::myScript->reloading());
            },
            8.0f));
        game.aimAndFire(test::ShippedGame::aimPoint(board));
        ASSERT_FALSE(HasFatalFailure());
        // The waits do not look while aimAndFire runs, so look once straight after it.
        watch(false);
    }
    ASSERT_TRUE(game.until([&] { return watch(isOpen(ui()._levelfailpage)); }, 8.0f));
    // Keeps watching after the fail page has opened, in case the offer comes up late on top of it.
    game.until([&] { return watch(false); }, 7.0f);
    EXPECT_FALSE(offered) << "the offer of bullets came up for a level already lost";
    EXPECT_TRUE(isOpen(ui()._levelfailpage));
    EXPECT_FALSE(isOpen(ui()._levelcompletepage));
}

TEST_F(PlayerPath, AfterTheLastLevelPlayOpensTheLastLevelAndNextGoesNoFurther) {
    intoLevel(60);
    ASSERT_FALSE(HasFatalFailure());
    ui().TargetCompleted();
    ASSERT_TRUE(game.until([&] { return isOpen(ui()._levelcompletepage); }, 5.0f));
    // With 60 as the last level, 61 names none. Next and Play both read past the end from here on
    // and have to come out at 60.
    EXPECT_EQ(Prefs::getInt(StoreManager::LEVELS_UNLOCK, 0), 61) << "the page stores one past the level";

    ASSERT_TRUE(game.tap(ui()._levelcompletepage->gameObject(), "Next"));
    ASSERT_TRUE(game.until([&] { return game.scene() == "UI"; }, 4.0f));
    EXPECT_EQ(UIcontrol::Levelselected, 60);
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 60);

    // the next launch's Play, the first of its session, goes straight in
    ASSERT_TRUE(game.relaunch());
    // The stored 61 outlives the relaunch, so this Play must bring it down to 60 by itself. The
    // stage and target checks below rule out an empty level.
    ASSERT_TRUE(game.pressPlay());
    EXPECT_EQ(UIcontrol::Levelselected, 60);
    EXPECT_EQ(game.scene(), "THEME3");
    ASSERT_TRUE(Levelshandler::current);
    EXPECT_TRUE(Levelshandler::current->stageFound());
    EXPECT_FALSE(ui().AllAIproperties.empty());
}

// The weather as a player meets it going on with "Next": level 5 (THEME1) in the rain the
// switches start with; level 6 (THEME3) as always, though the snow switch is on; level 7
// (THEME1) dry, as leaving level 5 flipped the rain; level 8 (THEME2) in the snow.
TEST_F(PlayerPath, NextAlternatesTheWeatherOfAThemeAndTheYardNeverHasAny) {
    struct Visit {
        int level;
        const char* scene;
        const char* ground;  // its texture
        const char* weather; // the falling particles shown, or null
        float sun;
    } const visits[] = {{5, "THEME1", "GrassWet", "Rain", 0.55f},
                        {6, "THEME3", "Concrete", nullptr, 0.85f},
                        {7, "THEME1", "Grass", nullptr, 1.0f},
                        {8, "THEME2", "Snow", "Snow", 0.7f}};
    // rated already: with a connection the rating popup after level 5 would hold its Next
    Prefs::setString("IsRated", "true");
    intoLevel(5);
    ASSERT_FALSE(HasFatalFailure());
    // One world serves all visits while the scenes in it change, so the reference may be kept, but
    // the objects are looked up again on each visit.
    World& w = game.program.world();
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.level);
        // intoLevel() has already brought up level 5. The later visits must be reached by Next,
        // since leaving a level is what flips the weather for the following one.
        if (v.level != visits[0].level) {
            ui().TargetCompleted();
            ASSERT_TRUE(game.until([&] { return isOpen(ui()._levelcompletepage); }, 5.0f));
            ASSERT_TRUE(game.tap(ui()._levelcompletepage->gameObject(), "Next"));
            ASSERT_TRUE(game.until(
                [&] { return game.scene() == v.scene && UIcontrol::Levelselected == v.level; }, 6.0f));
            ASSERT_TRUE(game.until([] { return playercontroller::IsIntrofinished; }, 8.0f));
        }
        const auto* ground = w.find("Ground")->getComponent<MeshRenderer>();
        EXPECT_EQ(TextureRegistry::current().get(ground->material()->texture)->name, v.ground);
        // Both names are checked on each visit, so the wrong weather is caught as well as a
        // missing one: level 5 needs Rain and no Snow, level 6 neither. The null test comes first
        // because a std::string cannot be made from a null pointer.
        for (const char* fall : {"Rain", "Snow"})
            EXPECT_EQ(w.find(fall) != nullptr, v.weather && fall == std::string(v.weather)) << fall;
        EXPECT_FLOAT_EQ(w.find("Sun")->getComponent<Light>()->intensity(), v.sun);
    }
}

TEST_F(PlayerPath, AfterTheBotPressedIntoALevelThePlayersMouseStillAimsAndFires) {
    // marksman-play --level 2: the bot takes the menu's buttons, the player the level
    ASSERT_TRUE(game.launch());
    content::CampaignBot::Plan plan;
    plan.levels = {2};
    plan.autoplay = false;
    content::CampaignBot bot(plan);
    // UIcontrol::Obj is asked as well because IsIntrofinished is static and may still be true from
    // an earlier level; it counts only once a level scene is up.
    for (float t = 0; t < 20 && !(UIcontrol::Obj && playercontroller::IsIntrofinished);
         t += test::ShippedGame::kFrame) {
        bot.tick(test::ShippedGame::kFrame);
        game.frames(1);
    }
    ASSERT_EQ(UIcontrol::Levelselected, 2);
    ASSERT_TRUE(playercontroller::IsIntrofinished);
    EXPECT_FALSE(InputSystem::current().touchScreen()) << "the bot's taps made this machine a phone";
    const int bullets = genericShooter::myScript->currentammo;
    // Like game.until(), but the bot goes on ticking, so the player's mouse is tried with the bot
    // still running beside it. The condition is asked once more after the time is up.
    auto played = [&](const std::function<bool()>& done, float limit) {
        for (float t = 0; t < limit; t += test::ShippedGame::kFrame) {
            if (done()) return true;
            bot.tick(test::ShippedGame::kFrame);
            game.frames(1);
        }
        return done();
    };
    ASSERT_TRUE(played([] { return !genericShooter::myScript->reloading(); }, 3.0f)) << "the first reload";
    InputDriver::mouseMove(test::ShippedGame::centre());
    // Holding the button raises the rifle and letting go fires it, so the press must last until
    // Readytoshootnow before the release below.
    InputDriver::mouseButton(0, true);
    EXPECT_TRUE(played([] { return genericShooter::Readytoshootnow; }, 3.0f))
        << "the mouse did not raise the rifle";
    InputDriver::mouseButton(0, false);
    EXPECT_TRUE(played([&] { return genericShooter::myScript->currentammo == bullets - 1; }, 1.0f))
        << "letting go did not fire";
}

// Level 35's board takes three hits and two reach the score: struck, it still stands.
TEST_F(PlayerPath, TheReportCountsATargetStruckButStandingAsHit) {
    ASSERT_TRUE(game.launch());
    content::CampaignBot::Plan plan;
    plan.levels = {35};
    content::CampaignBot bot(plan);
    runBot(bot, 120);
    ASSERT_TRUE(bot.done());
    ASSERT_EQ(bot.reports().size(), 1u);
    const content::LevelReport& r = bot.reports()[0];
    ASSERT_EQ(r.outcome, content::LevelReport::Outcome::Complete);
    EXPECT_EQ(r.targetsRegistered, 1);
    // The count is of targets struck, not of targets down: this board is still standing when the
    // level completes.
    EXPECT_EQ(r.targetsHit, 1);
    // The written line must agree with the fields. The match is literal, including the two spaces
    // after "targets".
    EXPECT_NE(r.line().find("targets  1/1"), std::string::npos) << r.line();
}

} // namespace
