#include "platform/physics/ConeTwistJoint.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace mk {

MK_METHODS(ConeTwistJoint)

namespace {

// Splits a turn of the frame into a twist about its x and the swing of x that follows it.
void split(Quat q, float& twist, float& aboutY, float& aboutZ) {
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    twist = 2 * std::atan2(q.x, q.w);
    const float c = std::cos(twist / 2), s = std::sin(twist / 2);
    // swing = q × twist⁻¹, with twist⁻¹ = (−s, 0, 0, c)
    const Quat swing{q.x * c - q.w * s, q.y * c - q.z * s, q.z * c + q.y * s, q.w * c + q.x * s};
    const float half = std::sqrt(swing.y * swing.y + swing.z * swing.z);
    const float angle = 2 * std::atan2(half, swing.w);
    aboutY = half > 1e-7f ? angle * swing.y / half : 0;
    aboutZ = half > 1e-7f ? angle * swing.z / half : 0;
    if (twist > 3.14159265f) twist -= 6.2831853f;
}
} // namespace

Quat ConeTwistJoint::axes() const {
    // x along the axis, z along the normal (made square to it), y across both
    const Vec3 x = axis.normalized();
    const Vec3 z = (normal - x * Vec3::dot(normal, x)).normalized();
    return Quat::lookRotation(z, Vec3::cross(z, x));
}

float ConeTwistJoint::twistAngle() const {
    float twist = 0, y = 0, z = 0;
    split(turn(), twist, y, z);
    return twist * math::kRad2Deg;
}

float ConeTwistJoint::excess(Quat turn) const {
    float twist = 0, y = 0, z = 0;
    split(turn, twist, y, z);
    const float swing = std::sqrt(y * y + z * z) * math::kRad2Deg;
    float beyondSwing = 0;
    if (swing > 1e-4f) {
        // the ellipse's edge in the direction of this swing
        const float dz = z * math::kRad2Deg / swing, dy = y * math::kRad2Deg / swing;
        const float r1 = std::max(swingLimit1, 1e-3f), r2 = std::max(swingLimit2, 1e-3f);
        const float edge = 1 / std::sqrt(dz * dz / (r1 * r1) + dy * dy / (r2 * r2));
        beyondSwing = std::max(0.0f, swing - edge);
    }
    return std::max(beyondSwing, std::abs(twist * math::kRad2Deg) - twistLimit);
}

} // namespace mk
