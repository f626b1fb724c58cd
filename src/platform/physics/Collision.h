#pragma once
#include "platform/math/Vec3.h"

namespace mk {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A solid contact as one side hears it in onCollisionEnter. The pointers are valid
/// during the call only: keep a Ref if you need the other side later.
struct Collision {
    Collider* collider = nullptr;   ///< the other side's collider
    Rigidbody* rigidbody = nullptr; ///< the other side's rigid body; null when it is static
    Vec3 point;                     ///< world point between the two surfaces
    Vec3 normal;                    ///< unit, pointing from the other side toward this one
    Vec3 relativeVelocity;          ///< the other side's velocity minus this side's, at the point

    /// The other side's object.
    GameObject* gameObject() const;
    /// The other side's rigid body transform when it has one, else its collider's.
    Transform* transform() const;
};

} // namespace mk
