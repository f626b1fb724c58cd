#pragma once
// Internal to the physics library: ray casts over our collision objects.
#include <vector>

#include "platform/math/LayerMask.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"

class btCollisionWorld;

namespace mk::physics {

/// The nearest collider on a layer of `mask` within `length` along the unit direction.
bool castClosest(btCollisionWorld& world, Vec3 origin, Vec3 unitDir, float length, LayerMask mask,
                 RaycastHit& hit);
/// Every such collider, nearest first, into `out` (cleared first).
void castAll(btCollisionWorld& world, Vec3 origin, Vec3 unitDir, float length, LayerMask mask,
             std::vector<RaycastHit>& out);

} // namespace mk::physics
