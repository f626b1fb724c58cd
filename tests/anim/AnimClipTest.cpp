/*
 * Checks keyframe clips on three levels: the value of one track at a given time, the mapping of
 * playback time into a clip, and what apply and fireEvents do to a small object tree. The scene
 * tests build a clip by chained calls, pass in times directly and read back the transforms or the
 * probe. No frames are run, so the times passed in drive every result.
 */
#include "platform/anim/AnimClip.h"

#include <gtest/gtest.h>

#include "anim/Probe.h"
#include "platform/anim/OnceLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// A failure is reported at these lines, so callers that loop over cases need SCOPED_TRACE to show
// which case it was.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(AnimTrack, InterpolatesLinearlyBetweenKeysAndHoldsOutside) {
    AnimClip clip("move", 3);
    // keys out of order on purpose: the builder sorts them
    clip.position("Body", {{3, {2, 0, 0}}, {0, {0, 0, 0}}, {1, {2, 4, -2}}});
    const AnimTrack& t = clip.tracks().at(0);
    struct Case {
        float time;
        Vec3 expected;
    };
    // Time 0.25 is a quarter of the way from (0, 0, 0) to (2, 4, -2), giving (0.5, 1, -0.5). Time
    // 2 is halfway between the keys at 1 and 3, giving (2, 2, -1).
    for (Case c : {Case{-1, {0, 0, 0}}, Case{0, {0, 0, 0}}, Case{0.25f, {0.5f, 1, -0.5f}},
                   Case{1, {2, 4, -2}}, Case{2, {2, 2, -1}}, Case{3, {2, 0, 0}}, Case{5, {2, 0, 0}}}) {
        SCOPED_TRACE(c.time);
        expectNear(t.evaluate(c.time), c.expected);
    }
}

TEST(AnimTrack, ActiveTracksStepAtEachKey) {
    AnimClip clip("blink", 1);
    clip.active("Muzzle", {{0, true}, {0.5f, false}, {1, true}});
    const AnimTrack& t = clip.tracks().at(0);
    struct Case {
        float time;
        bool on;
    };
    for (Case c : {Case{0, true}, Case{0.49f, true}, Case{0.5f, false}, Case{0.99f, false}, Case{1, true}}) {
        SCOPED_TRACE(c.time);
        // Active tracks yield a Vec3 like the others; the switch sits in x, where nonzero means
        // on.
        EXPECT_EQ(t.evaluate(c.time).x != 0, c.on);
    }
}

TEST(AnimClip, PlaybackTimeWrapsWhenLoopingAndClampsOtherwise) {
    AnimClip loop("spin", 2, true);
    AnimClip once("fall", 2, false);
    struct Case {
        double time, looped, clamped;
    };
    // With length 2, time 5 wraps to 1 and -0.5 counts back from the end to 1.5. Time 4 wraps to 0
    // but clamps to 2.
    for (Case c : {Case{0, 0, 0}, Case{1.5, 1.5, 1.5}, Case{5, 1, 2}, Case{-0.5, 1.5, 0}, Case{4, 0, 2}}) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(loop.localTime(c.time), c.looped, 1e-9);
        EXPECT_NEAR(once.localTime(c.time), c.clamped, 1e-9);
    }
    // A zero length gives nothing to wrap by, and the result must still be a plain 0.
    EXPECT_EQ(AnimClip("empty", 0, true).localTime(3), 0.0);
}

struct AnimClipScene : ::testing::Test {
    test::TestProgram program;
    GameObject* root = nullptr;
    test::Probe* probe = nullptr;
    // Passed to every apply call in a test, so that a report made by one call is remembered by the
    // next.
    OnceLog missing;
    void SetUp() override {
        root = program.world().create("Camera");
        probe = root->addComponent<test::Probe>();
        program.world().create("Body", program.world().create("Rig", root->transform())->transform());
    }
};

TEST_F(AnimClipScene, ApplyWritesEveryPropertyOnItsPath) {
    AnimClip clip("intro", 1);
    clip.position("Rig/Body", {{0, {0, 0, 0}}, {1, {0, 0, 4}}})
        .eulerAngles("Rig", {{0, {0, 0, 0}}, {1, {0, 360, 0}}}) // a full turn, not none
        .scale("Rig/Body", {{0, {1, 1, 1}}, {1, {3, 3, 3}}})
        .active("Rig/Body", {{0, true}, {0.75f, false}})
        .number("", "setFieldOfView", {{0, 60}, {1, 40}});
    Transform* rig = root->transform()->find("Rig");
    Transform* body = root->transform()->find("Rig/Body");

    // Halfway through, z is 2 of 4, the turn is 180 of 360 degrees, and 60 to 40 gives 50. The
    // empty path addresses the root itself, where the probe receives setFieldOfView.
    clip.apply(*root->transform(), 0.5, missing);
    expectNear(body->localPosition(), {0, 0, 2});
    EXPECT_NEAR(rig->localEulerAngles().y, 180.0f, 1e-3f);
    expectNear(body->localScale(), {2, 2, 2});
    EXPECT_TRUE(body->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(probe->fieldOfView, 50.0f);

    clip.apply(*root->transform(), 0.8, missing);
    EXPECT_FALSE(body->gameObject()->activeSelf()); // switched off objects are still animated
    clip.apply(*root->transform(), 0.0, missing);
    EXPECT_TRUE(body->gameObject()->activeSelf());
}

TEST_F(AnimClipScene, AMissingPathIsLoggedOnceAndSkipped) {
    AnimClip clip("hit", 1);
    clip.position("Ghost", {{0, {1, 1, 1}}}).position("Rig", {{0, {0, 5, 0}}});
    // Rig has a single key, so its y is 5 at any time. That shows the tracks after the missing one
    // still run.
    for (int i = 0; i < 3; ++i) clip.apply(*root->transform(), 0.1 * i, missing);
    EXPECT_EQ(Log::count("Animation hit: no object 'Ghost' under Camera"), 1u);
    EXPECT_FLOAT_EQ(root->transform()->find("Rig")->localPosition().y, 5.0f);
}

TEST_F(AnimClipScene, EventsFireOncePerCallForEveryPassTheyAreMet) {
    AnimClip loop("wave", 1, true);
    loop.event(0.5f, "Ping").event(0, "Pong");
    struct Case {
        const char* what;
        double from, to;
        bool includeFrom;
        int pings, pongs;
    };
    // The range leaves out its start and includes its end. From 0.6 to 2.55 the loop passes Ping
    // at 1.5 and 2.5 and Pong at 1 and 2, yet one call fires each just once.
    for (Case c :
         {Case{"start counts when asked", 0, 0.4, true, 0, 1}, Case{"start left out", 0, 0.4, false, 0, 0},
          Case{"middle", 0.4, 0.6, false, 1, 0}, Case{"several loops", 0.6, 2.55, false, 1, 1},
          Case{"end of the range counts", 0.2, 1.0, false, 1, 1},
          Case{"start of the range does not", 1.0, 1.2, false, 0, 0},
          Case{"backwards", 0.6, 0.4, false, 1, 0}}) {
        SCOPED_TRACE(c.what);
        probe->calls.clear();
        loop.fireEvents(*root, c.from, c.to, c.includeFrom);
        EXPECT_EQ(probe->count("Ping"), c.pings);
        EXPECT_EQ(probe->count("Pong"), c.pongs);
    }

    AnimClip once("shot", 1, false);
    once.event(0.5f, "Ping");
    probe->calls.clear();
    once.fireEvents(*root, 0.4, 1.0, false);
    // A clip resting at its end gives an empty range, which must not fire anything again.
    once.fireEvents(*root, 1.0, 1.0, false);
    EXPECT_EQ(probe->count("Ping"), 1);

    AnimClip typo("typo", 1);
    typo.event(0.1f, "Pnig");
    typo.fireEvents(*root, 0, 1, false);
    EXPECT_TRUE(Log::contains("Message Pnig has no receiver on Camera"));
}

TEST(AnimClipBuild, ATrackWithoutKeysIsLeftOutWithAWarning) {
    test::TestProgram program;
    AnimClip clip("bad", 1);
    clip.position("Body", {});
    EXPECT_TRUE(clip.tracks().empty());
    EXPECT_TRUE(Log::containsFragment("Animation bad: track on 'Body' has no keys"));
}

} // namespace
