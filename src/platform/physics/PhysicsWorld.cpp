#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Program.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/ColliderRecord.h"
#include "platform/physics/internal/ContactTracker.h"
#include "platform/physics/internal/JointRecord.h"
#include "platform/physics/internal/Simulation.h"

namespace mk {

using physics::ContactEvent;

namespace {
GameObject* objectOf(ObjectId id) {
    return static_cast<GameObject*>(ObjectTable::get(id));
}
} // namespace

PhysicsWorld::PhysicsWorld(Program& program)
    : program_(program), scene_(std::make_unique<physics::Simulation>()),
      contacts_(std::make_unique<physics::ContactTracker>()) {
    queue_.reserve(64);
    scene_->followPoses(&program.world().poseWatch());
}

// The program destroys every object before its systems, so no collider is left by now.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::current() {
    return Program::current().system<PhysicsWorld>();
}

Vec3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}

void PhysicsWorld::setGravity(Vec3 g) {
    if (isFinite(g)) scene_->setGravity(g);
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    scene_->setIgnore(a, b, ignore);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    return !scene_->layers().collides(a, b);
}

// ---------------------------------------------------------------- queries

// A query sees the poses as they are now, also when something moved earlier in this very
// step (a mover before the bullet's look-ahead); when nothing moved there is nothing to read.
void PhysicsWorld::prepareQuery() {
    scene_->flush();
    if (Transform::poseChanges() != syncedPoses_) syncTransforms();
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask) {
    const float len = direction.length();
    if (!isFinite(origin) || !std::isfinite(len) || len < 1e-12f || !(maxDistance > 0)) return false;
    prepareQuery();
    return scene_->raycast(origin, direction / len, std::min(maxDistance, kMaxRayLength), mask, hit);
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    RaycastHit ignored;
    return raycast(origin, direction, ignored, maxDistance, mask);
}

void PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out, float maxDistance,
                              LayerMask mask) {
    out.clear();
    const float len = direction.length();
    if (!isFinite(origin) || !std::isfinite(len) || len < 1e-12f || !(maxDistance > 0)) return;
    prepareQuery();
    scene_->raycastAll(origin, direction / len, std::min(maxDistance, kMaxRayLength), mask, out);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask) {
    std::vector<RaycastHit> out;
    raycastAll(origin, direction, out, maxDistance, mask);
    return out;
}

void PhysicsWorld::syncTransforms() {
    scene_->syncTransforms();
    syncedPoses_ = Transform::poseChanges();
}

// ---------------------------------------------------------------- the frame

void PhysicsWorld::beginFrame() {
    unloading_ = false;
}

void PhysicsWorld::fixedStep(float dt) {
    scene_->step(dt);
    // the step read every pose and wrote back the ones it moved
    syncedPoses_ = Transform::poseChanges();
}

void PhysicsWorld::afterFixedStep() {
    contacts_->collect(*scene_, queue_);
    deliverQueued();
}

void PhysicsWorld::beforeSceneUnload() {
    unloading_ = true;
}

void PhysicsWorld::afterSceneUnload() {
    scene_->restartIfEmpty();
}

// ---------------------------------------------------------------- components

void PhysicsWorld::colliderPrepared(Collider& c) {
    if (!c.record_ && !c.prepared_) {
        c.prepared_ = scene_->makeCollider(c);
        keepContactRoom();
    }
}

// Contacts grow with the colliders there are; room taken as they are made (at load) is
// room a busy frame of play does not have to take. Sized from the records alive, so a level's
// copies that went unused hand their share back to the next level.
void PhysicsWorld::keepContactRoom() {
    const std::size_t pairs = 2 * scene_->recordCount();
    if (queue_.capacity() < pairs) queue_.reserve(2 * pairs);
    contacts_->keepRoomFor(pairs);
}

void PhysicsWorld::bodyPrepared(Rigidbody& rb) {
    if (!rb.record_ && !rb.prepared_) rb.prepared_ = scene_->makeBody(rb);
}

void PhysicsWorld::colliderEnabled(Collider& c) {
    if (!c.record_) {
        c.record_ = c.prepared_ ? scene_->adoptCollider(std::move(c.prepared_)) : scene_->createCollider(c);
        keepContactRoom();
    }
    scene_->enableCollider(*c.record_);
}

void PhysicsWorld::colliderDisabled(Collider& c) {
    if (!c.record_ || !c.record_->live) return;
    // Contacts are dropped while the collider is still in the simulation; during an unload the
    // null queue means no exits are recorded.
    contacts_->forget(*c.record_, unloading_ ? nullptr : &queue_);
    scene_->disableCollider(*c.record_);
    deliverQueued();
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
    if (!c.record_) return;
    // Returns early if the collider was already disabled, so its contacts are not forgotten twice.
    colliderDisabled(c);
    scene_->destroyCollider(c.record_);
    c.record_ = nullptr;
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (!c.record_ || !c.record_->live) return;
    // a collider turning into a trigger (or back) starts its contacts over
    if (c.record_->placed && c.record_->trigger != c.isTrigger()) {
        contacts_->forget(*c.record_, &queue_);
        deliverQueued();
    }
    scene_->colliderChanged(*c.record_);
}

void PhysicsWorld::bodyCreated(Rigidbody& rb) {
    if (!rb.record_)
        rb.record_ = rb.prepared_ ? scene_->adoptBody(std::move(rb.prepared_)) : scene_->createBody(rb);
}

void PhysicsWorld::bodyDestroyed(Rigidbody& rb) {
    if (!rb.record_) return;
    physics::BodyRecord* b = rb.record_;
    // Cleared before the record is destroyed, so the component never points at a dead one.
    rb.record_ = nullptr;
    scene_->destroyBody(b);
}

void PhysicsWorld::jointCreated(Joint& j) {
    if (!j.record_) j.record_ = scene_->createJoint(j);
}

void PhysicsWorld::jointDestroyed(Joint& j) {
    if (j.record_) scene_->destroyJoint(j.record_);
}

bool PhysicsWorld::jointSimulated(const Joint& j) const {
    return j.record_ && j.record_->simulated();
}

// ---------------------------------------------------------------- contacts

// Handlers may disable, deactivate or destroy anything, and the exits that causes join the
// queue; every call first checks that both sides are still there.
void PhysicsWorld::deliverQueued() {
    // A handler that disables a collider gets back here while the outer loop is running; returning
    // leaves the new exits to that loop, in queue order.
    if (delivering_) return;
    delivering_ = true;
    // Handlers can append, so the size is read on each pass and the event is copied: growth of the
    // vector would invalidate a reference or iterator.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const ContactEvent e = queue_[i];
        deliver(e);
    }
    queue_.clear();
    delivering_ = false;
}

void PhysicsWorld::deliver(const ContactEvent& e) {
    // an exit may name a collider that has just left; an entry needs both still in the world
    const bool needLive = e.kind != ContactEvent::Kind::TriggerExit;
    auto collider = [&](ObjectId id) -> Collider* {
        auto* c = static_cast<Collider*>(ObjectTable::get(id));
        // For an exit the object need only still exist in the table.
        if (!c || (needLive && !(c->record_ && c->record_->live))) return nullptr;
        return c;
    };
    auto bodyOf = [](const Collider& c) -> Rigidbody* {
        return c.record_ && c.record_->body ? c.record_->body->rb : nullptr;
    };
    World& world = program_.world();
    auto tell = [&](const ObjectId(&hearers)[2], ObjectId otherId, ObjectId selfId, float sign) {
        // Both colliders are looked up again for each hearer, because the previous handler may
        // have destroyed one.
        for (ObjectId h : hearers) {
            Collider* other = collider(otherId);
            Collider* self = collider(selfId);
            GameObject* go = objectOf(h);
            if (!other || !self || !go) continue;
            switch (e.kind) {
            case ContactEvent::Kind::TriggerEnter:
                world.dispatchTriggerEnter(*go, *other);
                break;
            case ContactEvent::Kind::TriggerExit:
                world.dispatchTriggerExit(*go, *other);
                break;
            case ContactEvent::Kind::CollisionEnter: {
                Collision contact;
                contact.collider = other;
                contact.rigidbody = bodyOf(*other);
                contact.point = e.point;
                contact.normal = e.normal * sign;
                contact.relativeVelocity = e.relativeVelocity * sign;
                world.dispatchCollisionEnter(*go, contact);
                break;
            }
            }
        }
    };
    // The event is stored from a's point of view, so b's side gets it negated: if a rests on b and
    // hears normal (0, 1, 0), b hears (0, -1, 0). The relative velocity flips the same way.
    tell(e.hearA, e.b, e.a, 1.0f);
    tell(e.hearB, e.a, e.b, -1.0f);
}

} // namespace mk
