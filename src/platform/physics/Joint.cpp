/*
 * Measures a joint's rest pose in both bodies' axes at creation, registers it with the physics
 * world, and later compares the present turn with that pose for the subclasses' limits.
 */
#include "platform/physics/Joint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace mk {

MK_METHODS(Joint)

Joint::Joint(const Joint& other)
    : Component(other), connectedBody(other.connectedBody), anchor(other.anchor), axis(other.axis) {}

Joint::~Joint() = default;

void Joint::onCreate() {
    const Rigidbody* other = connectedBody.get();
    // Returning here leaves world_ null, so the joint is never registered and isSimulated() stays
    // false.
    if (!other || other->gameObject() == gameObject()) {
        Log::warn("Joint on " + gameObject()->name() + " has no other body to hold to");
        return;
    }
    // The pose now is the rest pose the limits are measured from: the joint's frame in the
    // world, then in each transform's axes.
    const Transform* own = transform();
    const Transform* held = other->transform();
    const Vec3 at = own->transformPoint(anchor);
    const Quat frame = own->rotation() * axes();
    // Only position and rotation are undone, so any scale in the anchor's world point stays in the
    // pivot.
    ownPivot_ = own->rotation().inverse() * (at - own->position());
    ownFrame_ = axes();
    connectedPivot_ = held->rotation().inverse() * (at - held->position());
    // Chosen so that turn() starts at identity.
    connectedFrame_ = (held->rotation().inverse() * frame).normalized();
    world_ = &PhysicsWorld::current();
    world_->jointCreated(*this);
}

void Joint::onDestroy() {
    if (world_) world_->jointDestroyed(*this);
    world_ = nullptr;
}

Quat Joint::turn() const {
    const Rigidbody* other = connectedBody.get();
    if (!other) return Quat::identity();
    const Quat now = transform()->rotation() * ownFrame_;
    const Quat rest = other->transform()->rotation() * connectedFrame_;
    // Motion shared by both bodies cancels: turning both by 90 degrees gives identity, turning
    // only this one by 30 gives 30.
    return (rest.inverse() * now).normalized();
}

float Joint::limitExcess() const {
    return excess(turn());
}

bool Joint::isSimulated() const {
    return world_ && world_->jointSimulated(*this);
}

} // namespace mk
