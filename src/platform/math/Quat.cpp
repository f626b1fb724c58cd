/*
 * Builds, blends and measures rotations held as quaternions. Since q and -q are the same rotation,
 * the blends flip one input when the dot product is negative, and the angle uses its absolute
 * value. Results built from blends or bases are normalized again, which keeps rounding errors from
 * piling up. Stepping toward a target rests on the angle and the slerp.
 */
#include "platform/math/Quat.h"

#include <cmath>

namespace mk {

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    Quat qx = angleAxis(xDeg, Vec3::right());
    Quat qy = angleAxis(yDeg, Vec3::up());
    Quat qz = angleAxis(zDeg, Vec3::forward());
    // The rightmost factor acts first, so changing this order would also break eulerAngles, which
    // decomposes the same product.
    return qy * qx * qz;
}

Quat Quat::angleAxis(float deg, Vec3 axis) {
    Vec3 a = axis.normalized();
    float half = deg * math::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-9f) return identity();
    return {x / l, y / l, z / l, w / l};
}

namespace {
// Expects perpendicular unit vectors. Each branch makes s four times one quaternion component and
// divides by it, so the branch is picked to keep that component well away from zero. For the
// identity basis the trace is 3, s is 4 and w is 1.
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
} // namespace

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    // normalized() returns exactly zero for very short vectors, so this test catches them too.
    if (f.sqrLength() == 0.0f) return identity();
    Vec3 r = Vec3::cross(up, f);
    if (r.sqrLength() < 1e-10f) {
        // forward parallel to up: pick any perpendicular right
        r = Vec3::cross(std::fabs(f.y) < 0.9f ? Vec3::up() : Vec3::right(), f);
    }
    r = r.normalized();
    Vec3 u = Vec3::cross(f, r);
    return fromBasis(r, u, f);
}

// The cross product has length sin(angle) and 1 + d is 1 + cos(angle); normalizing the two
// together gives the half-angle form directly. At 90 degrees both are 1 and become about 0.707.
Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = Vec3::dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    // For opposite vectors the cross product vanishes and gives no axis, so a perpendicular one is
    // made from the right axis, or from up when a lies along right.
    if (d <= -1.0f + 1e-6f) {
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        if (axis.sqrLength() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = math::clamp01(t);
    float d = dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close rotations make sin(theta) nearly zero, so the division below would lose precision.
    // This also keeps a dot product rounded above 1 away from acos.
    if (d > 0.9995f) return lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quat Quat::lerp(Quat a, Quat b, float t) {
    t = math::clamp01(t);
    if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

float Quat::angle(Quat a, Quat b) {
    float d = std::fabs(dot(a.normalized(), b.normalized()));
    return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * math::kRad2Deg;
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    float total = angle(from, to);
    // Avoids dividing by zero below. A maxDegrees larger than the remaining angle is capped, so
    // the step does not overshoot.
    if (total == 0.0f) return to;
    return slerp(from, to, std::min(1.0f, maxDegrees / total));
}

Vec3 Quat::eulerAngles() const {
    Quat q = normalized();
    // Matrix elements needed for the Y * X * Z decomposition.
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float ex, ey, ez;
    float sx = math::clamp(-m12, -1.0f, 1.0f);
    ex = std::asin(sx);
    // Near a pitch of 90 degrees up or down, the terms for yaw and roll all shrink toward zero.
    // The other branch then sets roll to 0 and puts the whole remaining turn into yaw.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {math::wrapDegrees(ex * math::kRad2Deg), math::wrapDegrees(ey * math::kRad2Deg),
            math::wrapDegrees(ez * math::kRad2Deg)};
}

} // namespace mk
