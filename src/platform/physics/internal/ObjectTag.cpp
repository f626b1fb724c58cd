/*
 * Finds the collider behind a hit's child index, and refreshes the cached answer to whether a
 * tag's trigger contacts have a listener.
 */
#include "platform/physics/internal/ObjectTag.h"

#include "platform/core/GameObject.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/ColliderRecord.h"

namespace mk::physics {

ColliderRecord* ObjectTag::colliderAt(int child) const {
    if (collider) return collider;
    if (!compound || !body || child < 0) return nullptr;
    auto i = static_cast<std::size_t>(child);
    return i < body->solids.size() ? body->solids[i] : nullptr;
}

bool ObjectTag::heldStill() const {
    return !body || body->kinematic();
}

void ObjectTag::rehear() const {
    // Stored before the early return below, so a tag without a body is cached too and heard()
    // won't call again until the count changes.
    heardAt_ = Component::hearingChanges();
    heard_ = false;
    if (collider && collider->go->hearsTriggers()) heard_ = true;
    if (!body) return;
    if (body->go->hearsTriggers()) heard_ = true;
    for (const ColliderRecord* c : body->solids)
        if (c->go->hearsTriggers()) heard_ = true;
}

} // namespace mk::physics
