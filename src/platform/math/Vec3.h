/*
 * Supplies the 3D vector arithmetic that the quaternion and matrix code builds on. Operators work
 * per component and return new values, while the compound forms change the vector in place.
 * Lengths come from the squared length, and the guarded helpers treat very short vectors specially
 * instead of dividing by them.
 */
#pragma once
#include <cmath>

#include "platform/math/MathUtil.h"

namespace mk {

/// 3-vector in a left-handed, Y-up frame: +X right, +Y up, +Z forward.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Exact comparison, with no tolerance for rounding.
    constexpr bool operator==(const Vec3&) const = default;
    // Index 0 is x and 1 is y; every other index reads z, with no range check.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrLength() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(sqrLength()); }
    // A length of 1e-5 or less gives the zero vector, so callers must be ready for a result that
    // is not unit length. A NaN length fails the comparison and gives zero as well.
    Vec3 normalized() const {
        float l = length();
        return l > 1e-5f ? *this / l : Vec3{};
    }

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }

    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: cross(right, up) is forward, and swapping them gives
    // back.
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    /// Interpolation with t clamped to [0, 1].
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, math::clamp01(t)); }
    // A t outside 0 to 1 extrapolates: 1.5 lands half the distance beyond b.
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    /// Moves current toward target by at most maxDelta along the straight line.
    static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
        Vec3 d = target - current;
        float len = d.length();
        // Returning the target itself ends the motion exactly, without rounding drift. The zero
        // test still matters when maxDelta is negative, where the division below would otherwise
        // be by 0. From the origin toward (3, 4, 0) with maxDelta 1, the result is (0.6, 0.8, 0).
        if (len <= maxDelta || len == 0.0f) return target;
        return current + d / len * maxDelta;
    }
};

/// No NaN or infinity in any component.
inline bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

} // namespace mk
