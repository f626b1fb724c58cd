/*
 * Checks the triangles that FillShape::build makes for a partly filled unit square. The tests
 * reduce a triangle list to its total area and centroid with cover(), so they fix how much is
 * shown and toward which side, without depending on how the shape is cut into triangles.
 */
#include "FillShape.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace mk {
namespace {

struct Coverage {
    double area = 0;
    Vec2 centroid{};
};

Coverage cover(const std::vector<Vec2>& tris) {
    Coverage c;
    double cx = 0, cy = 0;
    // Writing the bound as i + 2 keeps an empty list from wrapping the unsigned size below zero,
    // and skips an incomplete last triangle.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 a = tris[i], b = tris[i + 1], d = tris[i + 2];
        // The absolute value makes winding irrelevant. Overlapping triangles are counted twice, so
        // an overlap shows up as too much area.
        const double area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        c.area += area;
        cx += area * (a.x + b.x + d.x) / 3;
        cy += area * (a.y + b.y + d.y) / 3;
    }
    // With no area the centroid stays at its default instead of dividing by zero.
    if (c.area > 0) c.centroid = {static_cast<float>(cx / c.area), static_cast<float>(cy / c.area)};
    return c;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    double area;
    // which side of the square the shown part leans to: -1 low, +1 high, 0 centred
    int sideX, sideY;
};

TEST(FillShape, CoversTheRightPartOfTheRect) {
    using M = Image::FillMethod;
    // The area equals the amount in each row, since the square has area 1. One eighth of a
    // clockwise turn from the bottom ends at the corner (0, 0): the triangle from the centre (0.5,
    // 0.5) through (0.5, 0) has area 0.125.
    const FillCase cases[] = {
        {"360 from the bottom, clockwise: toward the left", M::Radial360, 0, true, 0.25f, 0.25, -1, -1},
        {"360 from the bottom, against the clock: toward the right", M::Radial360, 0, false, 0.25f, 0.25, 1,
         -1},
        {"360 from the top, clockwise: toward the right", M::Radial360, 2, true, 0.25f, 0.25, 1, 1},
        {"360 from the right, clockwise: toward the bottom", M::Radial360, 3, true, 0.25f, 0.25, 1, -1},
        {"360 one eighth reaches the corner exactly", M::Radial360, 0, true, 0.125f, 0.125, -1, -1},
        {"360 full covers every corner", M::Radial360, 0, true, 1.0f, 1.0, 0, 0},
        {"90 from the bottom-left corner, clockwise: the upper triangle", M::Radial90, 0, true, 0.5f, 0.5, -1,
         1},
        {"90 from the bottom-left corner, against the clock: the lower one", M::Radial90, 0, false, 0.5f, 0.5,
         1, -1},
        {"90 from the top-right corner, clockwise", M::Radial90, 2, true, 0.5f, 0.5, 1, -1},
        {"180 on the bottom edge, clockwise: the left half", M::Radial180, 0, true, 0.5f, 0.5, -1, 0},
        {"180 on the left edge, against the clock: the lower half", M::Radial180, 1, false, 0.5f, 0.5, 0, -1},
        {"horizontal from the right", M::Horizontal, 1, true, 0.3f, 0.3, 1, 0},
        {"vertical from the bottom", M::Vertical, 0, true, 0.6f, 0.6, 0, -1},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> tris;
        FillShape::build(c.method, c.origin, c.clockwise, c.amount, tris);
        ASSERT_EQ(tris.size() % 3, 0u);
        for (const Vec2 p : tris) {
            EXPECT_GE(p.x, -1e-5f);
            EXPECT_LE(p.x, 1 + 1e-5f);
            EXPECT_GE(p.y, -1e-5f);
            EXPECT_LE(p.y, 1 + 1e-5f);
        }
        const Coverage got = cover(tris);
        EXPECT_NEAR(got.area, c.area, 1e-3);
        // The band from 0.49 to 0.51 counts as centred and absorbs rounding. Filling 0.3 from the
        // right puts the centroid at x = 0.85, which reads as 1.
        auto side = [](float v) { return v < 0.49f ? -1 : (v > 0.51f ? 1 : 0); };
        EXPECT_EQ(side(got.centroid.x), c.sideX) << "centroid x " << got.centroid.x;
        EXPECT_EQ(side(got.centroid.y), c.sideY) << "centroid y " << got.centroid.y;
    }
}

TEST(FillShape, NothingShowsAtZeroAndTheAmountIsClamped) {
    std::vector<Vec2> tris;
    FillShape::build(Image::FillMethod::Radial360, 0, true, 0.0f, tris);
    FillShape::build(Image::FillMethod::Horizontal, 0, true, -2.0f, tris);
    // NaN fails every ordered comparison, so a plain range check could let it through; it must
    // show nothing.
    FillShape::build(Image::FillMethod::Radial90, 0, true, std::nanf(""), tris);
    EXPECT_TRUE(tris.empty());
    // An amount of 3 counts as 1 and fills the whole square.
    FillShape::build(Image::FillMethod::Vertical, 1, true, 3.0f, tris);
    EXPECT_NEAR(cover(tris).area, 1.0, 1e-6);
}

} // namespace
} // namespace mk
