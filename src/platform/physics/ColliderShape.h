#pragma once
#include <cstdint>

#include "platform/math/Vec3.h"

namespace mk {

/// The outline of a collider around its centre, in the units of whoever holds it:
/// local units on the component, world units once scaled().
struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 size{1, 1, 1};  ///< box: full size on each local axis
    float radius = 0.5f; ///< sphere and capsule
    float height = 2.0f; ///< capsule: end to end, caps included
    int axis = 1;        ///< capsule: the local axis it runs along, 0 x, 1 y, 2 z

    /// The same outline under a (possibly non-uniform) world scale: boxes stretch per axis,
    /// spheres take the largest axis, capsules stretch their length and widen by the larger
    /// of the two other axes.
    ColliderShape scaled(Vec3 lossyScale) const;
    /// Half size of the smallest box around the outline in its own axes.
    Vec3 halfExtents() const;
    /// Space inside the outline (weights the centre of mass of a multi-collider body).
    float volume() const;
    bool operator==(const ColliderShape&) const = default;
};

} // namespace mk
