#include "FillShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mk {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Where a ray from `c` at angle `a` leaves the unit square.
Vec2 edgePoint(Vec2 c, float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {c.x + dx * t, c.y + dy * t};
}

void quad(float x0, float y0, float x1, float y1, std::vector<Vec2>& out) {
    out.insert(out.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x0, y0}, {x1, y1}, {x1, y0}});
}

// A fan about `centre` from angle `start` through `sweep` radians (negative turns clockwise).
// Corners are added as points of their own, so the edge of the square is followed exactly.
void fan(Vec2 centre, float start, float sweep, std::vector<Vec2>& out) {
    constexpr int kSteps = 96;
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / (2 * kPi) * kSteps)));
    Vec2 prev = edgePoint(centre, start);
    for (int i = 1; i <= steps; ++i) {
        const float a0 = start + sweep * static_cast<float>(i - 1) / static_cast<float>(steps);
        const float a1 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        const Vec2 next = edgePoint(centre, a1);
        // a corner between the two rays: both points lie on different edges
        const bool sameEdge = (std::abs(prev.x - next.x) < 1e-5f && (prev.x < 1e-5f || prev.x > 1 - 1e-5f)) ||
                              (std::abs(prev.y - next.y) < 1e-5f && (prev.y < 1e-5f || prev.y > 1 - 1e-5f));
        if (!sameEdge) {
            const Vec2 dir{std::cos((a0 + a1) / 2), std::sin((a0 + a1) / 2)};
            const Vec2 corner{dir.x > 0 ? 1.0f : 0.0f, dir.y > 0 ? 1.0f : 0.0f};
            out.insert(out.end(), {centre, prev, corner});
            prev = corner;
        }
        out.insert(out.end(), {centre, prev, next});
        prev = next;
    }
}

} // namespace

void FillShape::build(Image::FillMethod method, int origin, bool clockwise, float amount,
                      std::vector<Vec2>& out) {
    const float f = std::clamp(amount, 0.0f, 1.0f);
    if (!(f > 0)) return;
    const int o = origin & 3;
    const float turn = clockwise ? -1.0f : 1.0f;
    switch (method) {
    case Image::FillMethod::Horizontal:
        if (o == 0)
            quad(0, 0, f, 1, out);
        else
            quad(1 - f, 0, 1, 1, out);
        break;
    case Image::FillMethod::Vertical:
        if (o == 0)
            quad(0, 0, 1, f, out);
        else
            quad(0, 1 - f, 1, 1, out);
        break;
    case Image::FillMethod::Radial90: {
        // corners 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; clockwise from the
        // edge that runs up from the bottom-left corner
        const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float cw = kPi / 2 - static_cast<float>(o) * kPi / 2;
        fan(corners[o], clockwise ? cw : cw - kPi / 2, turn * f * kPi / 2, out);
        break;
    }
    case Image::FillMethod::Radial180: {
        // edges 0 bottom, 1 left, 2 top, 3 right; the half disc lies inward of the edge
        const Vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float inward[4] = {kPi / 2, 0, -kPi / 2, kPi};
        fan(edges[o], inward[o] - turn * kPi / 2, turn * f * kPi, out);
        break;
    }
    case Image::FillMethod::Radial360: {
        const float starts[4] = {-kPi / 2, kPi, kPi / 2, 0};
        fan({0.5f, 0.5f}, starts[o], turn * f * 2 * kPi, out);
        break;
    }
    }
}

} // namespace mk
