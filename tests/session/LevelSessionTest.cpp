/*
 * Plays a level's scoring and flow on a small HUD scene. Hits collect in Scorefortheshot;
 * Showscore() settles them after a short wait and Showscorenow() at once, which adds them to
 * Score, updates bar and stars, and decides whether the level is completed, failed or still open.
 * Much of this state is static in UIcontrol or stored in Prefs, so the fixture sets it in a fixed
 * order and tests reset what they reuse. Delays are checked by running to just before and just
 * after the expected moment.
 */
#include <gtest/gtest.h>

#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/GirlCharacterControl.h"
#include "gamesupport/LevelHud.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestProgram.h"
#include "ui/pages/Page.h"

using namespace mk;

namespace {

struct Session : ::testing::Test {
    test::TestProgram program;
    test::LevelHud hud;
    void SetUp() override {
        // Both switches are on before the HUD is built, because the sound button and the
        // background music depend on them.
        Prefs::setString("IsPlayingSound", "true");
        Prefs::setString("IsPlayingMusic", "true");
        hud = test::LevelHud::build(program.world());
        // Set before the frame, since the start step in that frame writes "0/120" to the label.
        UIcontrol::targetScore = 120;
        program->frame(0.02f); // starts run
    }
    UIcontrol& ui() { return *hud.control; }
    void hit(int score, bool board = false) {
        // Added, not assigned, so hits that follow each other quickly build up one shot total.
        UIcontrol::Scorefortheshot += score;
        if (board) ui().Ishitboard = true;
        ui().Showscore();
    }
    void run(float seconds) { program->runFor(seconds, 0.02f); }
    /// A registered target so that a short score does not end the level.
    AIBasescript* addTarget() {
        auto* t = program.world().create("target")->addComponent<AIBasescript>();
        t->Initialize();
        return t;
    }
};

TEST_F(Session, CreationResetsTheLevelStateAndStartShowsTheScore) {
    EXPECT_EQ(UIcontrol::Obj.get(), hud.control);
    EXPECT_EQ(hud.targetText->text(), "0/120");
    EXPECT_FALSE(hud.allControls->activeSelf());
    // Looks at the whole chain of parents, because a button can be hidden by an object above it
    // while its own switch is on.
    EXPECT_FALSE(hud.cancelButton->activeInHierarchy());
    EXPECT_TRUE(hud.ambience->isPlaying());
    EXPECT_EQ(hud.ambience->clip().name(), "bg0");
    EXPECT_FLOAT_EQ(hud.ambience->volume(), 0.1f);
    EXPECT_TRUE(hud.ambience->loop());
    EXPECT_EQ(hud.soundButton->sprite(), hud.soundOn);
}

TEST_F(Session, HitsLessThanAQuarterSecondApartAreOneShot) {
    addTarget();
    hit(5, true);
    run(0.1f);
    hit(10, true);
    // The second hit starts the quarter-second wait again. 0.34 s after the first hit but 0.24 s
    // after the second, nothing has been settled; 0.02 s later 5 + 10 is added as one shot of 15.
    run(0.24f);
    EXPECT_EQ(UIcontrol::Score, 0);
    run(0.02f);
    EXPECT_EQ(UIcontrol::Score, 15);
    EXPECT_EQ(hud.shotText->text(), "15");
    EXPECT_EQ(hud.targetText->text(), "15/120");
    EXPECT_TRUE(hud.headshot->activeSelf());
    run(0.52f); // the voice follows half a second later, for the shot as a whole
    EXPECT_EQ(hud.other->clip().name(), "score15");
    EXPECT_TRUE(hud.other->isPlaying());
}

TEST_F(Session, WithSoundOffTwoShotsAddUpAndStaySilent) {
    addTarget();
    Prefs::setString("IsPlayingSound", "false");
    hit(10);
    // Longer than the quarter second, so the 10 is settled as a shot of its own and the later 5
    // makes a second one.
    run(0.3f);
    hud.headshot->setActive(false);
    hit(5);
    run(1.0f);
    EXPECT_EQ(UIcontrol::Score, 15);
    EXPECT_FALSE(hud.other->isPlaying());
}

TEST_F(Session, StarsFollowTheThresholdsOfTheSingleFloatFill) {
    struct Case {
        int score;
        int stars;
    };
    // With a target of 30 the stars come at 0.3, 0.6 and 1.0 of it, that is at 9, 18 and 30. The
    // limits are exact in float only: 9 / 30 kept as a double is slightly less than the float 0.3
    // and would lose the star. 30 stands last because it finishes the level.
    const Case cases[] = {{8, 0}, {9, 1}, {17, 1}, {18, 2}, {29, 2}, {30, 3}};
    addTarget();
    UIcontrol::targetScore = 30;
    for (const Case& c : cases) {
        // Showscorenow() adds to the static score, so each case starts again from zero with empty
        // stars.
        UIcontrol::Score = 0;
        UIcontrol::LevelStarCount = 0;
        for (Image* star : hud.stars) star->setSprite(hud.emptyStar);
        UIcontrol::Scorefortheshot = c.score;
        ui().Showscorenow();
        EXPECT_EQ(UIcontrol::LevelStarCount, c.stars) << c.score;
        // The bar is the score's share of the target, capped at 1.
        EXPECT_FLOAT_EQ(hud.targetBar->fillAmount(), std::min(1.0f, static_cast<float>(c.score) / 30.0f));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(hud.stars[static_cast<std::size_t>(i)]->sprite() == hud.fillStar, i < c.stars)
                << c.score;
    }
}

TEST_F(Session, EarnedStarPopsAndTheEffectMovesToIt) {
    addTarget();
    UIcontrol::targetScore = 30;
    // 18 of 30 earns two stars in one shot; the effect ends up at the second.
    UIcontrol::Scorefortheshot = 18;
    ui().Showscorenow();
    Vec3 star = hud.stars[1]->transform()->position();
    Vec3 fx = hud.starEffect->transform()->position();
    EXPECT_FLOAT_EQ(fx.x, star.x);
    EXPECT_FLOAT_EQ(fx.y, star.y);
    // Only x and y come from the star. The effect's depth is fixed at -5.
    EXPECT_FLOAT_EQ(fx.z, -5);
    // The star jumps to double size at once and is back to normal size within 0.6 s.
    EXPECT_FLOAT_EQ(hud.stars[1]->transform()->localScale().x, 2.0f);
    run(0.6f);
    EXPECT_FLOAT_EQ(hud.stars[1]->transform()->localScale().x, 1.0f);
}

TEST_F(Session, ATargetOfZeroIsReachedByAScoreOfZero) {
    // 0 / 0 in float is not a number and passes no >= test, so a plain fraction would earn
    // nothing. A zero target still has to give all three stars and finish the level.
    UIcontrol::targetScore = 0;
    ui().Showscorenow();
    EXPECT_EQ(UIcontrol::LevelStarCount, 3);
    EXPECT_TRUE(UIcontrol::Levelfinished);
}

TEST_F(Session, AStandingHostageClapsAboveTwelve) {
    GameObject* girl = program.world().create("Girl");
    auto* anim = girl->addComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->addTrigger("clap");
    anim->setController(controller);
    auto* g = girl->addComponent<GirlCharacterControl>();
    g->GirlAnimator = anim;
    addTarget();
    // High enough that the three shots, 45 points in all, do not finish the level.
    UIcontrol::targetScore = 1000;
    for (auto [score, claps] : {std::pair{12, false}, {13, true}}) {
        // No frame runs in this loop, so a trigger set by one shot would still be set for the
        // next.
        anim->resetTrigger("clap");
        UIcontrol::Scorefortheshot = score;
        ui().Showscorenow();
        EXPECT_EQ(anim->isTriggerSet("clap"), claps) << score;
    }
    anim->resetTrigger("clap");
    g->isMove = true; // a walking hostage does not clap
    UIcontrol::Scorefortheshot = 20;
    ui().Showscorenow();
    EXPECT_FALSE(anim->isTriggerSet("clap"));
}

TEST_F(Session, ScoreVoiceChoice) {
    // A board hit from 1 to 20 has a clip named after its score. A higher score, or a hit off the
    // board, gets one of three general voices.
    EXPECT_EQ(ui().chooseScoreVoice(7, true).name(), "score7");
    EXPECT_EQ(ui().chooseScoreVoice(1, true).name(), "score1");
    EXPECT_EQ(ui().chooseScoreVoice(20, true).name(), "score20");
    // The choice among the three voices varies, so it is repeated to check that no other clip
    // turns up.
    for (int i = 0; i < 30; ++i)
        for (auto [score, board] : {std::pair{25, true}, {7, false}, {0, false}}) {
            std::string n = ui().chooseScoreVoice(score, board).name();
            EXPECT_TRUE(n == "voice20" || n == "voice21" || n == "voice22") << n;
        }
}

TEST_F(Session, OutOfBulletsCompletesWhenTheTargetIsReached) {
    UIcontrol::targetScore = 10;
    UIcontrol::Score = 10;
    // The balance is not set in this test, so only the gain is compared.
    int coins = StoreManager::GET_COINS();
    ui().CheckAmmoCount(0, 0);
    EXPECT_EQ(hud.ammoText->text(), "0");
    EXPECT_TRUE(UIcontrol::Levelfinished);
    EXPECT_EQ(StoreManager::GET_COINS(), coins + 1050);
}

TEST_F(Session, OutOfBulletsOffersMoreUnlessTheScoreGetsThereFirst) {
    addTarget();
    UIcontrol::targetScore = 10;
    // A count below zero is treated as empty too and is shown unchanged.
    ui().CheckAmmoCount(-1, 0);
    EXPECT_EQ(hud.ammoText->text(), "-1");
    // The flag goes up at once, yet the one-second wait for the page keeps running, unlike under
    // Showpauseset().
    EXPECT_TRUE(UIcontrol::isGamePaused);
    run(0.98f);
    EXPECT_FALSE(hud.addBulletPage->isOpen());
    run(0.04f);
    EXPECT_TRUE(hud.addBulletPage->isOpen());

    hud.addBulletPage->Close();
    ui().CheckAmmoCount(0, 0);
    // The score is looked at again when the wait ends, so reaching the target in the meantime
    // keeps the page shut.
    UIcontrol::Score = 10; // the last bullet's hit lands before the page would open
    run(1.1f);
    EXPECT_FALSE(hud.addBulletPage->isOpen());
}

TEST_F(Session, JumpWhileCrouchedOnlyStandsUp) {
    ui().CheckCrouchStatus();
    EXPECT_TRUE(UIcontrol::CheckCrouch);
    EXPECT_EQ(hud.other->clip().name(), "other5");
    ui().CheckJumpfunc();
    EXPECT_FALSE(UIcontrol::CheckCrouch);
    EXPECT_FALSE(UIcontrol::CheckJump);
    EXPECT_EQ(hud.other->clip().name(), "other6");
    // The player stands now, so the same call that only ended the crouch before starts a jump.
    ui().CheckJumpfunc();
    EXPECT_TRUE(UIcontrol::CheckJump);
    ui().DisableJumpe();
    EXPECT_FALSE(UIcontrol::CheckJump);
}

TEST_F(Session, ZoomTogglesTheCrosshairAndItsSound) {
    ui().CheckZoomstatus();
    EXPECT_TRUE(UIcontrol::Enablezoom);
    // The crosshair is shown exactly when the zoom is off.
    EXPECT_FALSE(hud.crosshair->enabled());
    EXPECT_EQ(hud.other->clip().name(), "other1");
    ui().CheckZoomstatus();
    EXPECT_TRUE(hud.crosshair->enabled());
    EXPECT_EQ(hud.other->clip().name(), "other0");
}

TEST_F(Session, SwitchButtonsFlipOnlyTrueAndFalse) {
    struct Case {
        const char* before;
        const char* after;
    };
    // A stored value that is neither "true" nor "false" is left as it is, and the button keeps its
    // sprite.
    const Case cases[] = {{"true", "false"}, {"false", "true"}, {"yes", "yes"}, {"", ""}};
    for (const Case& c : cases) {
        Prefs::setString("IsPlayingSound", c.before);
        Prefs::setString("IsPlayingMusic", c.before);
        // Cleared first, so a button that was not touched can be told from one that was given a
        // sprite.
        hud.soundButton->setSprite({});
        ui().OnSoundClick();
        ui().OnMusicClick();
        EXPECT_EQ(Prefs::getString("IsPlayingSound"), c.after) << c.before;
        EXPECT_EQ(Prefs::getString("IsPlayingMusic"), c.after) << c.before;
        std::string a = c.after;
        Sprite expected = a == "true" ? hud.soundOn : (a == "false" ? hud.soundOff : Sprite{});
        EXPECT_EQ(hud.soundButton->sprite(), expected) << c.before;
    }
}

TEST_F(Session, MusicOffStopsTheNextBackgroundTrackNotTheCurrentOne) {
    ui().OnMusicClick();
    EXPECT_TRUE(hud.ambience->isPlaying());
    // With music off the call starts nothing and stops the track that was still playing.
    ui().PlayBgSounds(1, false);
    EXPECT_FALSE(hud.ambience->isPlaying());
    ui().OnMusicClick();
    ui().PlayBgSounds(1, false);
    EXPECT_EQ(hud.ambience->clip().name(), "bg1");
    // Unlike the opening track, which loops at a volume of 0.1, this one plays once at full
    // volume.
    EXPECT_FLOAT_EQ(hud.ambience->volume(), 1.0f);
    EXPECT_FALSE(hud.ambience->loop());
}

TEST_F(Session, PauseFreezesTheLevelsDelayedWork) {
    addTarget();
    hit(7, true);
    // Paused right after the hit, before its quarter-second wait is over. The 2 s below must not
    // count towards it.
    ui().Showpauseset();
    EXPECT_TRUE(hud.pauseSet->activeSelf());
    run(2.0f);
    EXPECT_EQ(UIcontrol::Score, 0);
    ui().Hidepauseset();
    EXPECT_FALSE(hud.pauseSet->activeSelf());
    // Enough for the rest of the wait but not for the voice, which follows half a second after the
    // score.
    run(0.3f);
    EXPECT_EQ(UIcontrol::Score, 7);
    ui().Showpauseset();
    run(2.0f); // the voice waits too
    EXPECT_FALSE(hud.other->isPlaying());
    ui().Hidepauseset();
    run(0.6f);
    EXPECT_EQ(hud.other->clip().name(), "score7");
}

TEST_F(Session, FreezingReachesEveryRegisteredTarget) {
    AIBasescript* a = addTarget();
    AIBasescript* b = addTarget();
    // Disables the component on each target and leaves the objects themselves active.
    ui().DisEngageallAgents();
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    ui().EnableEngageallAgents();
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(b->enabled());
}

TEST_F(Session, CompletionHappensOncePaysAndOpensThePage) {
    addTarget();
    UIcontrol::Levelselected = 7;
    UIcontrol::targetScore = 10;
    StoreManager::SET_COINS(0);
    UIcontrol::Scorefortheshot = 10;
    ui().Showscorenow();
    // The shot above already completed the level. This second call must not pay again, which the
    // exact balance of 1350 shows.
    ui().TargetCompleted();
    EXPECT_EQ(StoreManager::GET_COINS(), 1350);
    EXPECT_TRUE(hud.levelCompleteEffect->activeSelf());
    // The page opens about 3 s after completion: still closed at 2.9 s, open at 3.1 s.
    run(2.9f);
    EXPECT_FALSE(hud.completePage->isOpen());
    run(0.2f);
    EXPECT_TRUE(hud.completePage->isOpen());
    EXPECT_EQ(hud.ambience->clip().name(), "bg1");
}

TEST_F(Session, LevelOneWithoutHostageOpensTheCompletePageAfterOneSecond) {
    // On level 1 without a hostage the wait is 1 s, where the level 7 test above waits about 3 s.
    UIcontrol::Levelselected = 1;
    ui().TargetCompleted();
    run(0.98f);
    EXPECT_FALSE(hud.completePage->isOpen());
    run(0.04f);
    EXPECT_TRUE(hud.completePage->isOpen());
}

TEST_F(Session, LastTargetGoneWithTheScoreShortFailsTwoSecondsLater) {
    AIBasescript* t = addTarget();
    // One hit is enough to remove this target, and then no registered target is left.
    t->Maximumshots = 1;
    UIcontrol::targetScore = 20;
    t->OnBulletHit(10, true);
    // Settled after the target is gone. 10 of 20 is short and nothing is left to hit, so the level
    // fails.
    UIcontrol::Scorefortheshot = 10;
    ui().Showscorenow();
    EXPECT_EQ(Log::count("Level Failed"), 1u);
    EXPECT_TRUE(UIcontrol::Levelfinished);
    run(1.98f);
    EXPECT_FALSE(hud.failPage->isOpen());
    run(0.04f);
    EXPECT_TRUE(hud.failPage->isOpen());
    // Counted again after the delay: opening the page must not report the failure a second time.
    EXPECT_EQ(Log::count("Level Failed"), 1u);
    EXPECT_EQ(hud.ambience->clip().name(), "bg2");
}

TEST_F(Session, SliderOnlyWritesItsValue) {
    ui().CheckSlidervalue();
    // Looks for a fragment, so the number written with it may vary.
    EXPECT_TRUE(Log::containsFragment("Sensitivityvalue"));
}

} // namespace

namespace {

TEST_F(Session, StarsEarnedDoNotDependOnHowManyImagesShowThem) {
    addTarget();
    UIcontrol::targetScore = 30;
    // With fewer than three images the star code must stay inside the list: one image first, then
    // none. Going down lets resize() simply cut the list.
    for (std::size_t images : {std::size_t{1}, std::size_t{0}}) {
        ui().StarImages.resize(images);
        UIcontrol::Score = 0;
        UIcontrol::LevelStarCount = 0;
        // The first round reaches the target and finishes the level, so the flag is cleared for
        // the second.
        UIcontrol::Levelfinished = false;
        UIcontrol::Scorefortheshot = 30;
        ui().Showscorenow();
        EXPECT_EQ(UIcontrol::LevelStarCount, 3) << images << " images";
        if (images == 1) {
            EXPECT_EQ(hud.stars[0]->sprite(), hud.fillStar) << "the image there is shows its star";
        }
    }
}

TEST_F(Session, NextWithoutALoadingPageLoadsTheSceneLastOfAll) {
    // nothing of the controller may be touched once the scene it lives in is gone
    program->scenes().registerScene("THEME2", 3, [](World& w) { w.create("Level2"); });
    UIcontrol::Levelselected = 1;
    // The scene changes inside this call. Afterwards the pointers in hud lead into the scene that
    // is gone, so the checks use the scene manager and static members only.
    ui().LC_Next(false);
    EXPECT_EQ(program->scenes().activeName(), "THEME2");
    EXPECT_EQ(UIcontrol::Levelselected, 2);
    // The static reference reads as empty once its controller has gone with the scene.
    EXPECT_FALSE(UIcontrol::Obj);
}

TEST_F(Session, TheHostageWalksOnWhenHerPatrolIsReplacedByAShorterOne) {
    GameObject* girl = program.world().create("Girl");
    auto* g = girl->addComponent<GirlCharacterControl>();
    std::vector<Transform*> marks;
    for (float z : {2.0f, 4.0f, 6.0f}) {
        GameObject* m = program.world().create("Point");
        m->transform()->setPosition({0, 0, z});
        marks.push_back(m->transform());
        g->points.emplace_back(m->transform());
    }
    g->Speed = 8;
    g->isMove = true;
    // Walks until the hostage heads for the third mark. The limit of 200 frames, 4 s, keeps a
    // standing hostage from hanging the test.
    for (int i = 0; i < 200 && g->pointIndex() != 2; ++i) program->frame(0.02f);
    ASSERT_EQ(g->pointIndex(), 2);
    std::vector<Ref<Transform>> shorter{Ref<Transform>(marks[0])};
    // Her index is 2 while the new list has a single entry, so she has to start again at 0 and not
    // read past the end.
    g->points.swap(shorter); // a list of its own size, as a newly set one is
    // At speed 8 one second is ample for the few units back to the mark at z = 2.
    run(1.0f);
    EXPECT_EQ(g->pointIndex(), 0);
    EXPECT_LT(Vec3::distance(girl->transform()->position(), marks[0]->position()), 0.2f);
}

} // namespace
