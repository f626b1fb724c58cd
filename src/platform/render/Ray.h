#pragma once
#include "platform/math/Vec3.h"

namespace mk {

/// A half line in world space; `direction` is unit length.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    /// The point `distance` units along the ray.
    constexpr Vec3 point(float distance) const { return origin + direction * distance; }
};

} // namespace mk
