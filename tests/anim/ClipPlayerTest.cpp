/*
 * Drives a ClipPlayer frame by frame and checks what it reports about its clips and what they do
 * to the scene. The fixture builds a gun with a child called Model and gives the gun's player
 * three clips, one of which loops. The tests start clips by name, advance the program in fixed
 * steps, then read time, speed and playing state back through the player or a ClipState. Frame
 * counts in the checks follow from clip length, speed and the step, so changing one means working
 * out the others again.
 */
#include "platform/anim/ClipPlayer.h"

#include <gtest/gtest.h>

#include "anim/Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// Twenty of these frames make one second at normal speed, so the half-second fireAnim lasts 10
// frames and the two-second reloadAnim 40.
constexpr float kClipFrame = 0.05f;

// A gun with a recoil clip, a two-second reload and a looping idle sway.
struct ClipPlayerScene : ::testing::Test {
    test::TestProgram program;
    GameObject* gun = nullptr;
    Transform* model = nullptr;
    ClipPlayer* player = nullptr;
    World& world() { return program.world(); }
    void SetUp() override {
        gun = world().create("Gun");
        // The clips address this child by the name "Model", so the name here and in the tracks
        // below must agree.
        model = world().create("Model", gun->transform())->transform();
        // Clips are added while the scope is open, so the player already has them when
        // construction is finished.
        World::ConstructionScope scope(world());
        player = gun->addComponent<ClipPlayer>();
        player->addClip(
            AnimClip("fireAnim", 0.5f)
                .position("Model", {{0, {0, 0, 0}}, {0.1f, {0, 0, -0.3f}}, {0.5f, {0, 0, -0.1f}}}));
        // Model is hidden from 0 to 1 s and shown again after that; the copy test at the end
        // relies on this hidden first second.
        player->addClip(AnimClip("reloadAnim", 2.0f).active("Model", {{0, false}, {1, true}}));
        player->addClip(AnimClip("Gun1_Idle", 1.0f, true));
    }
    void frames(int n) { program->runFrames(n, kClipFrame); }
};

TEST_F(ClipPlayerScene, APlayingClipReportsPlayingUntilItsEnd) {
    EXPECT_FALSE(player->isPlaying());
    ASSERT_TRUE(player->play("fireAnim"));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->isPlaying("fireAnim"));
    EXPECT_FALSE(player->isPlaying("reloadAnim"));
    // Nine frames reach 0.45 s of 0.5, which is 0.9 of the clip. The end falls on frame 10, where
    // rounding in the summed steps could tip either way, so the next check waits until frame 11.
    frames(9);
    const ClipState* s = player->state("fireAnim");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(s->time(), 0.45f, 1e-4f);
    EXPECT_NEAR(s->normalizedTime(), 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(s->length(), 0.5f);
    frames(2);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isPlaying("fireAnim"));
    EXPECT_FLOAT_EQ(s->time(), 0.0f);                    // at rest again
    EXPECT_NEAR(model->localPosition().z, -0.1f, 1e-5f); // the last pose stays
}

TEST_F(ClipPlayerScene, SpeedAndStartingTimeShapeThePlayback) {
    // The end lies at (distance to cover / speed) / 0.05 frames, and each case looks one frame
    // before and one after it. Speed 4 from 1 s covers the remaining second in 0.25 s, or 5
    // frames, hence 4 and 6. The margin keeps float rounding out of the result.
    struct Case {
        float speed, startTime;
        int playingAfter, stoppedAfter;
    };
    // reloadAnim is 2 s long
    for (Case c : {Case{1, 0, 39, 41}, Case{2, 0, 19, 21}, Case{1, 1.5f, 9, 11}, Case{4, 1, 4, 6},
                   Case{-1, 0, 39, 41}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " from " << c.startTime);
        // The cases share one state, so a speed left by the previous case must be overwritten
        // before the clip is played again.
        ClipState* s = player->state("reloadAnim");
        s->setSpeed(c.speed);
        // Cases with 0 set no time at all, which leaves the choice of the starting point to
        // play().
        if (c.startTime > 0) s->setTime(c.startTime);
        player->play("reloadAnim");
        // backwards without a starting time begins at the end
        EXPECT_FLOAT_EQ(s->time(), c.startTime > 0 ? c.startTime : (c.speed < 0 ? 2.0f : 0.0f));
        frames(c.playingAfter);
        EXPECT_TRUE(player->isPlaying("reloadAnim"));
        frames(c.stoppedAfter - c.playingAfter);
        EXPECT_FALSE(player->isPlaying("reloadAnim"));
    }
}

TEST_F(ClipPlayerScene, SpeedIsKeptButAStartingTimeServesOnePlayOnly) {
    ClipState* s = player->state("reloadAnim");
    s->setSpeed(2);
    // From 1 s at speed 2 the clip needs 0.5 s, or 10 frames, so it is over after 11.
    s->setTime(1);
    player->play("reloadAnim");
    frames(11);
    ASSERT_FALSE(player->isPlaying());
    // No time is set before this second play, so it covers the full 2 s at the kept speed: 20
    // frames, checked at 19 and 21.
    player->play("reloadAnim");
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    frames(19);
    EXPECT_TRUE(player->isPlaying());
    frames(2);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerScene, PlayRestartsAndReplacesWhatPlays) {
    player->play("Gun1_Idle");
    // Moves the idle clip to 0.2 s first, so that a time of 0 afterwards proves a restart.
    frames(4);
    player->play("Gun1_Idle");
    EXPECT_FLOAT_EQ(player->state("Gun1_Idle")->time(), 0.0f);
    player->play("fireAnim");
    EXPECT_FALSE(player->isPlaying("Gun1_Idle"));
    EXPECT_TRUE(player->isPlaying("fireAnim"));
}

TEST_F(ClipPlayerScene, StopStopsEveryClipAndRewindsIt) {
    player->play("reloadAnim");
    frames(10);
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->state("reloadAnim")->time(), 0.0f);
    EXPECT_FLOAT_EQ(player->state("reloadAnim")->normalizedTime(), 0.0f);
    frames(5); // nothing moves once stopped
    EXPECT_FLOAT_EQ(player->state("reloadAnim")->time(), 0.0f);

    // The form that takes a name must stop the clip too, not only the form that stops all.
    player->play("Gun1_Idle");
    player->stop("Gun1_Idle");
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerScene, ALoopingClipKeepsPlayingAndCountsItsPasses) {
    player->play("Gun1_Idle");
    // 30 frames are 1.5 s of a one-second loop: the normalized time goes on past 1, with whole
    // passes before the point and the position within the pass after it.
    frames(30);
    EXPECT_TRUE(player->isPlaying("Gun1_Idle"));
    EXPECT_NEAR(player->state("Gun1_Idle")->normalizedTime(), 1.5f, 1e-4f);
}

TEST_F(ClipPlayerScene, TimeScaleZeroHoldsTheClip) {
    player->play("fireAnim");
    frames(2);
    Time::setTimeScale(0);
    // At normal scale 40 frames would be 2 s, four times the clip, yet it must stay at the 0.1 s
    // reached before.
    frames(40);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->state("fireAnim")->time(), 0.1f, 1e-4f);
}

TEST_F(ClipPlayerScene, UnknownClipNamesAreLoggedOnce) {
    // Three different calls ask for the missing name, and the log must still hold a single line
    // about it.
    EXPECT_FALSE(player->play("Gun2_Idle"));
    EXPECT_FALSE(player->isPlaying("Gun2_Idle"));
    EXPECT_EQ(player->state("Gun2_Idle"), nullptr);
    EXPECT_EQ(Log::count("ClipPlayer Gun: no clip 'Gun2_Idle'"), 1u);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerScene, TheDefaultClipStartsWhenThePlayerIsEnabled) {
    GameObject* a = world().create("auto");
    GameObject* b = world().create("manual");
    ClipPlayer* pa = nullptr;
    ClipPlayer* pb = nullptr;
    {
        // The default clip and the automatic flag are set before the scope closes; the checks come
        // after it, once the players have had their chance to start.
        World::ConstructionScope scope(world());
        for (GameObject* go : {a, b}) {
            ClipPlayer* p = go->addComponent<ClipPlayer>();
            p->addClip(AnimClip("spin", 1, true));
            p->setDefaultClip("spin");
            (go == a ? pa : pb) = p;
        }
        pb->setPlayAutomatically(false);
    }
    EXPECT_TRUE(pa->isPlaying("spin"));
    EXPECT_FALSE(pb->isPlaying());
}

TEST_F(ClipPlayerScene, EventsOfAClipThatEndsFireOnce) {
    auto* probe = gun->addComponent<test::Probe>();
    // One event sits at the very start and one exactly at the end, the two places where a step
    // could miss an event or fire it twice.
    player->addClip(AnimClip("shot", 0.5f).event(0, "Pong").event(0.5f, "Ping"));
    player->play("shot");
    // 20 frames are 1 s, twice the clip's length, so a repeat after the end would show in the
    // counts.
    frames(20);
    EXPECT_EQ(probe->count("Pong"), 1);
    EXPECT_EQ(probe->count("Ping"), 1);
}

TEST_F(ClipPlayerScene, ACopyHasTheClipsAtRestWithTheirSpeeds) {
    player->state("fireAnim")->setSpeed(1.1f);
    player->play("fireAnim");
    // Copied while fireAnim is playing, so the check that nothing plays shows that a copy takes
    // over the speed but not the playback.
    GameObject* copy = world().instantiate(*gun);
    auto* p = copy->getComponent<ClipPlayer>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->clipCount(), 3);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FLOAT_EQ(p->state("fireAnim")->speed(), 1.1f);
    p->play("reloadAnim");
    // At 0.1 s reloadAnim is still in its hidden first second.
    frames(2);
    EXPECT_FALSE(copy->transform()->find("Model")->gameObject()->activeSelf());
    EXPECT_TRUE(model->gameObject()->activeSelf()); // the original's model is not the copy's
}

} // namespace
