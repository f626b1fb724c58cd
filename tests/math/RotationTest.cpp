/*
 * Pins down the conventions of the math helpers: which way positive angles turn, which range
 * angles come back in, and where stepping and blending stop. Rotations are mostly compared by what
 * they do to the forward vector, because two quaternions of opposite sign describe the same
 * rotation. The random tests seed the generator first, so each run draws the same numbers.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Quat.h"

using namespace mk;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotation, EulerAxesFollowTheFrameConvention) {
    struct Case {
        Vec3 euler;
        Vec3 forwardBecomes;
    };
    // Forward is +Z. Positive yaw swings it towards +X and positive pitch tips it down towards -Y.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},   // yaw right
        {{0, -90, 0}, {-1, 0, 0}}, // yaw left
        {{90, 0, 0}, {0, -1, 0}},  // pitch down
        {{-90, 0, 0}, {0, 1, 0}},  // pitch up
        {{0, 0, 90}, {0, 0, 1}},   // roll keeps forward
        {{0, 180, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) expectNear(Quat::euler(c.euler) * Vec3::forward(), c.forwardBecomes);
}

TEST(Rotation, EulerAnglesRoundTripInZeroTo360) {
    // Pitch stays away from 90 degrees, where yaw and roll turn about the same axis and the angles
    // no longer have a single answer.
    const Vec3 cases[] = {{10, 20, 30}, {350, 5, 0}, {45, 270, 100}, {0, 0, 0}, {80, 190, 359}};
    for (Vec3 e : cases) {
        Vec3 back = Quat::euler(e).eulerAngles();
        expectNear(back, e, 1e-2f);
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
    // A negative input comes back as its equal in the range: -30 + 360 = 330.
    expectNear(Quat::euler({0, -30, 0}).eulerAngles(), {0, 330, 0}, 1e-2f);
}

TEST(Rotation, LookRotationPointsForwardAndKeepsUp) {
    // The last direction is almost straight down. Its small z part keeps it from being parallel to
    // up, so the heading is still defined.
    Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, -1, 0.001f}};
    for (Vec3 d : dirs) {
        Quat q = Quat::lookRotation(d);
        expectNear(q * Vec3::forward(), d.normalized());
        EXPECT_GE((q * Vec3::up()).y, -1e-4f);
    }
}

TEST(Rotation, SlerpAndRotateTowardsStopAtTheTarget) {
    Quat a = Quat::identity(), b = Quat::euler(0, 90, 0);
    expectNear(Quat::slerp(a, b, 0.5f) * Vec3::forward(), Quat::euler(0, 45, 0) * Vec3::forward());
    expectNear(Quat::rotateTowards(a, b, 30) * Vec3::forward(), Quat::euler(0, 30, 0) * Vec3::forward());
    // The step is in degrees. One of 1000 is far beyond the 90 that separate the two, so it must
    // land on b instead of turning past it.
    EXPECT_NEAR(Quat::angle(Quat::rotateTowards(a, b, 1000), b), 0.0f, 1e-2f);
}

TEST(ScalarHelpers, MoveTowardsNeverOvershootsAndLerpClamps) {
    EXPECT_FLOAT_EQ(math::moveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(math::moveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(math::moveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(math::lerp(0, 10, 2), 10);
    EXPECT_EQ(Vec3::moveTowards({0, 0, 0}, {0, 0, 1}, 5), (Vec3{0, 0, 1}));
    // The short way round is taken across zero, so 350 to 10 is +20 and not -340.
    EXPECT_FLOAT_EQ(math::deltaAngle(350, 10), 20);
}

TEST(RandomRanges, IntegersExcludeTheMaximumAndFloatsStayInside) {
    Random::seed(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(20, 23);
        ASSERT_GE(v, 20);
        ASSERT_LT(v, 23);
        sawMin |= v == 20;
        sawMaxMinusOne |= v == 22;
        float f = Random::range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty integer range gives back its lower bound, although the maximum is otherwise
    // excluded.
    EXPECT_EQ(Random::range(5, 5), 5);
    // Seeding again with the same value must replay the same sequence.
    Random::seed(7);
    int first = Random::range(0, 1000);
    Random::seed(7);
    EXPECT_EQ(Random::range(0, 1000), first);
}

} // namespace
