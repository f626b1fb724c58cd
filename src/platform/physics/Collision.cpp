/*
 * Finds the object and transform of a contact's other side; the body's transform wins because it
 * may belong to a parent.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace mk {

GameObject* Collision::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    if (rigidbody) return rigidbody->transform();
    return collider ? collider->transform() : nullptr;
}

} // namespace mk
