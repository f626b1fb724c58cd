/*
 * Works out from a tag which collider a child index means and whether the simulation moves the
 * object.
 */
#include "platform/physics/internal/ObjectTag.h"

#include "platform/physics/internal/BodyRecord.h"

namespace mk::physics {

ColliderRecord* ObjectTag::colliderAt(int child) const {
    if (collider) return collider;
    // An index past the last solid also gives null.
    if (!compound || !body || child < 0) return nullptr;
    auto i = static_cast<std::size_t>(child);
    return i < body->solids.size() ? body->solids[i] : nullptr;
}

bool ObjectTag::dynamicSolid() const {
    return body && !trigger && !body->kinematic();
}

bool ObjectTag::heldStill() const {
    return !body || body->kinematic();
}

} // namespace mk::physics
