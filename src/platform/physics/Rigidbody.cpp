/*
 * Keeps a body's settings in the component and hands them to its simulation record while it has
 * one. The setters store the value first and then touch the record, so a setting made before the
 * record exists is not lost. Pushes and turns are not stored: without a record they do nothing.
 * Changes mostly go through ready(), whereas plain reads of velocity and the sleep calls use the
 * record as it stands.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/Simulation.h"

namespace mk {

MK_METHODS(Rigidbody)

namespace {
// Bullet takes a mass of 0 to mean an immovable body, so a dynamic body's mass must stay above
// zero.
constexpr float kMinMass = 1e-4f;

} // namespace

// Out of line: the record kept for a copy made ahead is a complete type only in here.
Rigidbody::Rigidbody() = default;

// Velocities, world_, record_ and prepared_ are left at their defaults, so the copy never shares
// the other body's record.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), mass_(other.mass_), drag_(other.drag_), angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_), kinematic_(other.kinematic_), continuous_(other.continuous_),
      constraints_(other.constraints_) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::onCreate() {
    world_ = &PhysicsWorld::current();
    world_->bodyCreated(*this);
}

void Rigidbody::prepare() {
    PhysicsWorld::current().bodyPrepared(*this);
}

void Rigidbody::onDestroy() {
    // Clearing world_ afterwards makes a second call do nothing.
    if (world_) world_->bodyDestroyed(*this);
    world_ = nullptr;
}

// Settings and pushes act on the body as it will be simulated, so pending layout changes
// (a collider added, a body released) are carried out first.
physics::BodyRecord* Rigidbody::ready() const {
    // The null record is tested before world_ is used, and callers take the returned pointer as
    // their test too.
    if (record_) world_->scene().flush();
    return record_;
}

void Rigidbody::setMass(float kg) {
    if (!std::isfinite(kg)) return;
    mass_ = std::max(kg, kMinMass);
    // A kinematic body is simulated with mass 0, so the new value waits in mass_ until applyMass()
    // runs with kinematic off.
    if (ready() && !kinematic_) record_->applyMass();
}

Vec3 Rigidbody::velocity() const {
    // The stored value is only what was last set here; once there is a record, the simulated
    // velocity is the one that counts.
    return record_ ? record_->velocity() : velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!isFinite(v)) return;
    velocity_ = v;
    if (ready()) record_->setVelocity(v);
}

Vec3 Rigidbody::angularVelocity() const {
    return record_ ? record_->angularVelocity() : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!isFinite(w)) return;
    angularVelocity_ = w;
    if (ready()) record_->setAngularVelocity(w);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (ready()) record_->applySettings();
}

void Rigidbody::setKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    if (!record_) return;
    if (!on) {
        // released bodies start from rest, not with the speed of whatever carried them
        record_->setVelocity({});
        record_->setAngularVelocity({});
    }
    // The flush comes straight after the change is reported, so calls that follow already meet the
    // body in its new mode.
    world_->scene().bodyChanged(*record_);
    world_->scene().flush();
}

void Rigidbody::setContinuous(bool on) {
    continuous_ = on;
    if (ready()) record_->applySettings();
}

void Rigidbody::setDrag(float drag) {
    if (!std::isfinite(drag)) return;
    drag_ = std::max(drag, 0.0f);
    if (ready()) record_->applySettings();
}

void Rigidbody::setAngularDrag(float drag) {
    if (!std::isfinite(drag)) return;
    angularDrag_ = std::max(drag, 0.0f);
    if (ready()) record_->applySettings();
}

void Rigidbody::setConstraints(Freeze frozen) {
    constraints_ = frozen;
    if (ready()) record_->applySettings();
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!isFinite(force)) {
        Log::warn("Ignored a force that is not a number on " + gameObject()->name());
        return;
    }
    if (ready()) record_->push(force, mode);
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) {
    // Rotates the force into world axes and leaves the finite check to addForce, which thus also
    // catches a bad rotation.
    addForce(transform()->rotation() * force, mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!isFinite(torque)) {
        Log::warn("Ignored a torque that is not a number on " + gameObject()->name());
        return;
    }
    if (ready()) record_->turn(torque, mode);
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) {
    addTorque(transform()->rotation() * torque, mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (!isFinite(force) || !isFinite(position)) {
        Log::warn("Ignored a force that is not a number on " + gameObject()->name());
        return;
    }
    if (ready()) record_->pushAt(force, position, mode);
}

void Rigidbody::addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !isFinite(position) || !std::isfinite(radius) ||
        !std::isfinite(upwardsModifier))
        return;
    const Vec3 centre = worldCenterOfMass();
    const float distance = Vec3::distance(centre, position);
    if (radius > 0 && distance >= radius) return;
    // With force 100, radius 10 and the centre 4 away, falloff is 0.6 and the push is 60. The
    // distance is measured from the real blast point; upwardsModifier changes only the direction.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // pushing from below the blast is what lifts things
    Vec3 dir = (centre - (position - Vec3::up() * upwardsModifier)).normalized();
    // When the centre lies exactly on the lowered blast point there is no direction to push in, so
    // up is used.
    if (dir == Vec3::zero()) dir = Vec3::up();
    addForce(dir * (force * falloff), mode);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    // ready() flushes first, so colliders just added or removed already count towards the centre.
    if (ready()) return record_->centerOfMass();
    return transform() ? transform()->position() : Vec3{};
}

bool Rigidbody::isSleeping() const {
    return record_ && record_->sleeping();
}

void Rigidbody::wakeUp() {
    if (record_) record_->wake();
}

void Rigidbody::sleep() {
    if (record_) record_->sleep();
}

} // namespace mk
