/*
 * Checks the easing curves as plain functions of t, with no tween or world involved. Some tests
 * walk all kCount curves for exact ends, continuity and name lookup; others compare chosen curves
 * with known values or look for overshoot. The loops share their assertions between curves, so
 * SCOPED_TRACE or the failure message supplies the curve's name.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace mk;

namespace {

// Relies on the enumerators running from 0 to kCount - 1 without gaps.
Ease easeAt(int i) {
    return static_cast<Ease>(i);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtExactlyOne) {
    for (int i = 0; i < easing::kCount; ++i) {
        SCOPED_TRACE(std::string(easing::nameOf(easeAt(i))));
        EXPECT_EQ(easing::evaluate(easeAt(i), 0.0f), 0.0f);
        EXPECT_EQ(easing::evaluate(easeAt(i), 1.0f), 1.0f);
        // outside the range the ends hold
        EXPECT_EQ(easing::evaluate(easeAt(i), -0.5f), 0.0f);
        EXPECT_EQ(easing::evaluate(easeAt(i), 1.5f), 1.0f);
    }
}

TEST(Ease, CurvesHaveNoJumps) {
    // A mirroring slip in an in-out curve shows as a step at the midpoint; a wrong
    // constant in bounce as a step at a bounce boundary. Scan the whole range.
    for (int i = 0; i < easing::kCount; ++i) {
        SCOPED_TRACE(std::string(easing::nameOf(easeAt(i))));
        float prev = easing::evaluate(easeAt(i), 0.0f);
        constexpr int kSteps = 4000;
        for (int k = 1; k <= kSteps; ++k) {
            float v = easing::evaluate(easeAt(i), static_cast<float>(k) / kSteps);
            // Steps are 0.00025 wide, and the limit leaves room for steep but smooth curves: a
            // circular ease, vertical at one end, changes by about sqrt(2 * 0.00025) = 0.022
            // there. A jump of 0.03 or more fails, and ASSERT stops at the first one.
            ASSERT_LT(std::fabs(v - prev), 0.03f) << "at t=" << static_cast<float>(k) / kSteps;
            prev = v;
        }
    }
}

TEST(Ease, KnownShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the curves' formulas: easeInOutCubic at 0.75 is 1 - 0.5^3 / 2 =
    // 0.9375, and easeInExpo at 0.5 is 2^-5 = 0.03125.
    const Case cases[] = {
        {Ease::linear, 0.3f, 0.3f},
        {Ease::easeInQuad, 0.5f, 0.25f},
        {Ease::easeOutQuad, 0.5f, 0.75f},
        {Ease::easeInOutQuad, 0.25f, 0.125f},
        {Ease::easeInCubic, 0.5f, 0.125f},
        {Ease::easeOutCubic, 0.5f, 0.875f},
        {Ease::easeInOutCubic, 0.5f, 0.5f},
        {Ease::easeInOutCubic, 0.75f, 0.9375f},
        {Ease::easeInQuart, 0.5f, 0.0625f},
        {Ease::easeInQuint, 0.5f, 0.03125f},
        {Ease::easeInSine, 0.5f, 0.29289f},
        {Ease::easeOutSine, 0.5f, 0.70711f},
        {Ease::easeInOutSine, 0.5f, 0.5f},
        {Ease::easeInExpo, 0.5f, 0.03125f},
        {Ease::easeOutExpo, 0.5f, 0.96875f},
        {Ease::easeInCirc, 0.6f, 0.2f},
        {Ease::easeOutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easing::nameOf(c.ease)) + " at " + std::to_string(c.t));
        // The sine values are rounded to five digits, which the tolerance covers.
        EXPECT_NEAR(easing::evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(Ease, OvershootingCurvesGoPastTheEndAndComeBack) {
    const Ease overshooting[] = {Ease::spring, Ease::easeOutBack, Ease::easeOutElastic};
    for (Ease e : overshooting) {
        SCOPED_TRACE(std::string(easing::nameOf(e)));
        float peak = 0;
        for (int k = 0; k <= 100; ++k) peak = std::fmax(peak, easing::evaluate(e, k / 100.0f));
        // Two percent past the end is far more than rounding could give, so a curve that merely
        // reaches 1 fails here.
        EXPECT_GT(peak, 1.02f);
        EXPECT_NEAR(easing::evaluate(e, 0.99f), 1.0f, 0.02f);
    }
    // and "in back" winds up below the start first
    EXPECT_LT(easing::evaluate(Ease::easeInBack, 0.2f), 0.0f);
}

TEST(Ease, NamesReadBackInAnyCase) {
    for (int i = 0; i < easing::kCount; ++i) {
        std::string name(easing::nameOf(easeAt(i)));
        ASSERT_EQ(easing::fromName(name), easeAt(i)) << name;
        // toupper is undefined for negative values other than EOF, so the char goes through
        // unsigned char first.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(easing::fromName(name), easeAt(i)) << name;
    }
    EXPECT_EQ(easing::fromName("easeInOutCubic"), Ease::easeInOutCubic);
    EXPECT_EQ(easing::fromName("spring"), Ease::spring);
    EXPECT_FALSE(easing::fromName("easeSideways").has_value());
    EXPECT_FALSE(easing::fromName("").has_value());
}

} // namespace
