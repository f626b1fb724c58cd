#pragma once
// Internal to the physics library: exact ray tests against our outlines.
#include <LinearMath/btTransform.h>

#include "platform/math/Vec3.h"
#include "platform/physics/ColliderShape.h"

namespace mk::physics {

/// Where a ray from `origin` along the unit `dir` first meets `outline` (in world units,
/// centred and turned as `pose` says), if within `limit`. A ray that starts inside meets
/// nothing. `normal` is the unit outward normal there.
bool rayMeetsOutline(const ColliderShape& outline, const btTransform& pose, Vec3 origin, Vec3 dir,
                     float limit, float& distance, Vec3& normal);

} // namespace mk::physics
