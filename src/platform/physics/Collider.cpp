/*
 * Ties a collider component to the physics world. Enabling looks up the world and registers,
 * disabling leaves it, and destroying gives up the record and clears world_. Until the first
 * enable world_ is null, so setters merely store their value. shapeChanged() is the path by which
 * an edit reaches the simulation.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/ColliderRecord.h"
#include "platform/physics/internal/Simulation.h"

namespace mk {

MK_METHODS(Collider)

// Out of line: the record kept for a copy made ahead is a complete type only in here.
Collider::Collider() = default;

// world_, record_ and prepared_ keep their null defaults, so two components never share one
// record.
Collider::Collider(const Collider& other)
    : Behaviour(other), trigger_(other.trigger_), center_(other.center_) {}

Collider::~Collider() = default;

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(Vec3 local) {
    if (center_ == local) return;
    center_ = local;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A live collider answers from its record; otherwise the parents are searched.
    if (world_ && record_ && record_->live) {
        world_->scene().flush();
        return record_->body ? record_->body->rb : nullptr;
    }
    return gameObject() ? gameObject()->getComponentInParent<Rigidbody>() : nullptr;
}

Collider::Aabb Collider::bounds() const {
    const Transform* t = transform();
    const ColliderShape s = shape().scaled(t->lossyScale());
    const Vec3 c = t->transformPoint(center_);
    const Quat r = t->rotation();
    const Vec3 axes[3] = {r * Vec3::right(), r * Vec3::up(), r * Vec3::forward()};
    auto absolute = [](Vec3 v) { return Vec3{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; };
    Vec3 e;
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        const Vec3 h = s.halfExtents();
        // Projects the turned half sizes onto the world axes: a 2 x 2 x 2 box turned 45 degrees
        // about y reaches about 1.41 on x and z, and 1 on y.
        e = absolute(axes[0]) * h.x + absolute(axes[1]) * h.y + absolute(axes[2]) * h.z;
        break;
    }
    case ColliderShape::Kind::Sphere:
        e = {s.radius, s.radius, s.radius};
        break;
    case ColliderShape::Kind::Capsule: {
        const int axis = s.axis >= 0 && s.axis < 3 ? s.axis : 1;
        // Half the distance between the cap centres: height 2 and radius 0.5 give 0.5, while a
        // height under two radii gives 0, a sphere.
        const float half = std::fmax(0.0f, s.height * 0.5f - s.radius);
        e = absolute(axes[axis]) * half + Vec3{s.radius, s.radius, s.radius};
        break;
    }
    }
    return {c - e, c + e};
}

void Collider::onEnable() {
    world_ = &PhysicsWorld::current();
    world_->colliderEnabled(*this);
}

void Collider::prepare() {
    PhysicsWorld::current().colliderPrepared(*this);
}

void Collider::onDisable() {
    if (world_) world_->colliderDisabled(*this);
}

void Collider::onDestroy() {
    if (world_) world_->colliderDestroyed(*this);
    world_ = nullptr;
}

} // namespace mk
