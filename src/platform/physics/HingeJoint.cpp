#include "platform/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace mk {

MK_METHODS(HingeJoint)

namespace {

// The turn about the frame's z, radians in [-pi, pi], and how far it leaves that axis.
float about(Quat q, float& offAxis) {
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    const float twist = 2 * std::atan2(q.z, q.w);
    // what is left after the turn about z is the bend off the axis
    const float c = std::cos(twist / 2), s = std::sin(twist / 2);
    const float w = q.w * c + q.z * s; // (q × twist⁻¹).w
    offAxis = 2 * std::acos(std::clamp(std::abs(w), 0.0f, 1.0f));
    return twist > 3.14159265f ? twist - 6.2831853f : twist;
}
} // namespace

Quat HingeJoint::axes() const {
    return Quat::fromToRotation({0, 0, 1}, axis.normalized());
}

float HingeJoint::angle() const {
    float off = 0;
    return about(turn(), off) * math::kRad2Deg;
}

float HingeJoint::excess(Quat turn) const {
    float off = 0;
    const float a = about(turn, off) * math::kRad2Deg;
    const float beyond = std::max({0.0f, minAngle - a, a - maxAngle});
    return std::max(beyond, off * math::kRad2Deg);
}

} // namespace mk
