#pragma once
#include <algorithm>
#include <cmath>

#include "platform/math/Mat4.h"
#include "platform/math/Vec3.h"

namespace mk {

/// Axis-aligned box given by its centre and half size.
struct Bounds {
    Vec3 center;
    Vec3 extents; ///< half the size on each axis

    constexpr Bounds() = default;
    /// A box of full `size` around `c`.
    constexpr Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
    static constexpr Bounds fromMinMax(Vec3 lo, Vec3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }
    constexpr bool operator==(const Bounds&) const = default;

    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    constexpr Vec3 size() const { return extents * 2.0f; }
    constexpr bool contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    /// Grows the box to take in `p`.
    void encapsulate(Vec3 p) {
        Vec3 lo = min(), hi = max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        *this = fromMinMax(lo, hi);
    }
    /// The axis-aligned box around this one once moved by the affine `m` (local to world).
    Bounds transformed(const Mat4& m) const {
        Bounds out;
        out.center = m.transformPoint(center);
        float e[3] = {extents.x, extents.y, extents.z};
        float r[3] = {0, 0, 0};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) r[row] += std::fabs(m.m[col][row]) * e[col];
        out.extents = {r[0], r[1], r[2]};
        return out;
    }
};

} // namespace mk
