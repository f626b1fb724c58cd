#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace mk {

class Collider;
class Rigidbody;
class Transform;

/// What a ray struck. Safe to keep in a component: the handles turn null when their
/// target is destroyed.
struct RaycastHit {
    Vec3 point;  ///< world point on the surface
    Vec3 normal; ///< unit surface normal at the point, facing the ray
    float distance = 0;
    Ref<Collider> collider;
    /// The rigid body the collider moves with; null for a static collider.
    Ref<Rigidbody> rigidbody;
    /// The rigid body's transform when the collider has one, else the collider's own.
    Ref<Transform> transform;
};

} // namespace mk
