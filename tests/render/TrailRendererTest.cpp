/*
 * Flies one object along x in equal steps and reads back the points its trail has kept. Each frame
 * lasts 0.1 s and follows one move, so expected counts, ages and positions can be worked out from
 * the number of frames alone. The cases cover what adds a point, what removes one, and how width
 * and colour depend on a point's age.
 */
#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "support/TestProgram.h"

using namespace mk;

namespace {

constexpr float kTrailDt = 0.1f;

struct Trails : ::testing::Test {
    test::TestProgram program;
    TrailRenderer* trail = program.world().create("bullet")->addComponent<TrailRenderer>();
    Transform* body() { return trail->transform(); }
    // Moves the object `step` along x before each frame.
    void fly(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            body()->translate({step, 0, 0}, true);
            program->frame(kTrailDt);
        }
    }
};

TEST_F(Trails, DropsPointsOlderThanItsTime) {
    // Lies between two multiples of the 0.1 s frame, so rounding in the summed ages can't change
    // the count: ages 0 to 0.4 stay.
    trail->setTime(0.45f);
    fly(20, 1.0f);
    ASSERT_EQ(trail->pointCount(), 5u);
    for (std::size_t i = 0; i < trail->pointCount(); ++i) {
        EXPECT_LT(trail->age(i), 0.45f);
        // oldest first, one unit apart, the newest where the object is
        EXPECT_NEAR(trail->position(i).x, 16.0f + static_cast<float>(i), 1e-4f);
    }
    EXPECT_NEAR(trail->age(0), 0.4f, 1e-3f);
    EXPECT_NEAR(trail->age(4), 0.0f, 1e-3f);
}

TEST_F(Trails, RecordsOnlyAfterMovingTheMinimumDistance) {
    trail->setTime(10);
    trail->setMinVertexDistance(0.1f);
    // The first frame records a point too, so frames 1, 3, 5, 7 and 9 make the five.
    fly(10, 0.06f);
    // 0.06 apart: every second frame crosses 0.1 from the last recorded point
    EXPECT_EQ(trail->pointCount(), 5u);
    for (std::size_t i = 1; i < trail->pointCount(); ++i)
        EXPECT_GE(Vec3::distance(trail->position(i), trail->position(i - 1)), 0.1f);
}

TEST_F(Trails, RingKeepsTheNewestPointsWhenFull) {
    // Far longer than the one second flown, so only the cap of 4 can remove points.
    trail->setTime(100);
    trail->setMaxPoints(4);
    fly(10, 1.0f);
    ASSERT_EQ(trail->pointCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(trail->position(i).x, 7.0f + static_cast<float>(i), 1e-4f);
}

TEST_F(Trails, NotEmittingLetsTheTrailRunOut) {
    trail->setTime(0.35f);
    fly(5, 1.0f);
    EXPECT_GT(trail->pointCount(), 0u);
    trail->setEmitting(false);
    // The last point is now 0.2 s old, under 0.35; three more frames make it 0.5 and the trail is
    // empty.
    fly(2, 1.0f);
    EXPECT_GT(trail->pointCount(), 0u);
    fly(3, 1.0f);
    EXPECT_EQ(trail->pointCount(), 0u);
}

TEST_F(Trails, SwitchingOnStartsEmptySoAReusedBulletLeavesNoStreak) {
    // Outlasts the 0.5 s flown, so the points can't have gone by age when the count is read as 0.
    trail->setTime(5);
    fly(5, 1.0f);
    trail->gameObject()->setActive(false);
    body()->setPosition({-50, 0, 0});
    trail->gameObject()->setActive(true);
    EXPECT_EQ(trail->pointCount(), 0u);
    program->frame(kTrailDt);
    ASSERT_EQ(trail->pointCount(), 1u);
    EXPECT_EQ(trail->position(0), Vec3(-50, 0, 0));
}

TEST_F(Trails, WidthAndColourRunFromStartToEndOverTheLife) {
    trail->setTime(2);
    trail->setStartWidth(0.4f);
    trail->setEndWidth(0.0f);
    trail->setColor(Color::yellow());
    EXPECT_FLOAT_EQ(trail->widthAt(0), 0.4f);
    EXPECT_FLOAT_EQ(trail->widthAt(1), 0.2f);
    // Age 5 is past the life of 2: the width stays at its end value instead of going negative.
    EXPECT_FLOAT_EQ(trail->widthAt(5), 0.0f);
    EXPECT_EQ(trail->colorAt(0), Color::yellow());
    EXPECT_FLOAT_EQ(trail->colorAt(1).a, 0.5f);
    EXPECT_FLOAT_EQ(trail->colorAt(2).a, 0.0f);
    EXPECT_EQ(trail->colorAt(2).withAlpha(1), Color::yellow());
}

} // namespace
