/*
 * Ties one Bullet body to a Rigidbody and to the colliders listed in solids and triggers.
 * rebuild() lays everything out again: shape, centre of mass, mass, settings and pose. Between
 * rebuilds, sync() carries transform changes into Bullet and writeBack() carries simulated poses
 * out to the transform. Bullet places a body by its centre of mass, so offset leads from the
 * transform's frame to that centre and offsetInverse leads back. position and rotation hold the
 * last pose exchanged, which is how sync() tells a move by game code from the body's own motion.
 */
#include "platform/physics/internal/BodyRecord.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/ColliderRecord.h"
#include "platform/physics/internal/Convert.h"
#include "platform/physics/internal/Simulation.h"

namespace mk::physics {

namespace {
// Applied again where mass_ is read, so the body never gets a zero mass, which Bullet would treat
// as static.
constexpr float kMinMass = 1e-4f;
// Anything slower than this (m/s, rad/s) for two seconds goes to rest.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Our drag shrinks velocity by 1 / (1 + drag × step) per step; Bullet wants the fraction lost
// per second, so convert for our fixed step.
float dampingFor(float drag) {
    // Bullet multiplies velocity by (1 - damping)^dt, and this result makes that equal 1 / (1 + dt
    // × drag). With a step of 0.02 and drag 5, damping is about 0.9915 and one step leaves 1 / 1.1
    // of the speed. The negated test also sends NaN to 0.
    if (!(drag > 0)) return 0;
    const float dt = Clock::kFixedDeltaTime;
    return std::clamp(1.0f - std::pow(1.0f + dt * drag, -1.0f / dt), 0.0f, 1.0f);
}

btVector3 keep(Freeze f, Freeze x, Freeze y, Freeze z) {
    // Bullet multiplies motion by these factors axis by axis: with only x frozen the result is (0,
    // 1, 1).
    return btVector3(has(f, x) ? 0.0f : 1.0f, has(f, y) ? 0.0f : 1.0f, has(f, z) ? 0.0f : 1.0f);
}

template <class V> void eraseOne(V& v, typename V::value_type item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}
} // namespace

BodyRecord::BodyRecord(Simulation& s, Rigidbody& r)
    : scene(s), rb(&r), id(r.objectId()), go(r.gameObject()), tf(r.transform()) {
    float m = std::max(r.mass_, kMinMass);
    // There is no motion state, so poses pass only through moveTo() and writeBack(). The empty
    // shape stands in until rebuild() knows the solids.
    btRigidBody::btRigidBodyConstructionInfo info(m, nullptr, scene.emptyShape(),
                                                  btVector3(1, 1, 1) * (0.1f * m));
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&tag);
    body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    tag.body = this;
    tag.empty = true;
    // a body's parts ride along in these; room for a few so placing them allocates nothing
    solids.reserve(4);
    triggers.reserve(2);
    // the velocities are taken when the simulation adopts the record (Simulation::adoptBody)
}

void BodyRecord::takeInitialState() {
    body->setLinearVelocity(toBt(rb->velocity_));
    body->setAngularVelocity(toBt(rb->angularVelocity_));
    // Noting the current pose as known keeps sync() from taking it for a move.
    position = tf->position();
    rotation = tf->rotation();
}

BodyRecord::~BodyRecord() = default;

void BodyRecord::attach(ColliderRecord& c) {
    (c.trigger ? triggers : solids).push_back(&c);
}

void BodyRecord::detach(ColliderRecord& c) {
    // Both lists are searched instead of reading c.trigger, so the record is found even if that
    // flag changed since attach(). Losing a trigger leaves the body in the world, because triggers
    // have collision objects of their own.
    if (std::find(solids.begin(), solids.end(), &c) != solids.end()) {
        // its shape is about to go; the body must not meet anything until rebuilt
        if (inWorld) {
            scene.dynamics().removeRigidBody(body.get());
            inWorld = false;
        }
        eraseOne(solids, &c);
    }
    eraseOne(triggers, &c);
}

btTransform BodyRecord::frame() const {
    return toBt(tf->position(), tf->rotation());
}

// The body leaves the world first because Bullet sorts bodies into static, kinematic and dynamic
// when they are added; changing flags or shape in place would leave that sorting and old contacts
// behind.
void BodyRecord::rebuild() {
    if (inWorld) {
        scene.dynamics().removeRigidBody(body.get());
        inWorld = false;
    }
    for (ColliderRecord* c : solids) c->local = c->poseIn(tf);
    for (ColliderRecord* c : triggers) c->local = c->poseIn(tf);

    tag.collider = nullptr;
    tag.compound = false;
    // what its solids' objects hear, its triggers' contacts are now told to
    tag.forgetHearing();
    for (ColliderRecord* c : triggers) {
        c->tag.forgetHearing();
        if (c->pairsLeftOut) scene.readmit(*c);
    }
    tag.empty = solids.empty();
    tag.layers = 0;
    // One bit per layer: solids on layers 0 and 3 give 9.
    for (ColliderRecord* c : solids) tag.layers |= 1u << c->layer;
    // The body is switched to the empty shape before compound.reset(), so it never points at a
    // freed compound.
    btCollisionShape* shape = scene.emptyShape();
    offset.setIdentity();
    body->setCollisionShape(shape);
    compound.reset();
    // A lone solid is used directly, without a compound, and its own origin becomes the centre of
    // mass.
    if (solids.size() == 1) {
        offset = solids[0]->local;
        shape = solids[0]->shape.get();
        tag.collider = solids[0];
    } else if (solids.size() > 1) {
        // centre of mass: the solids' centres weighted by their volumes
        btVector3 centre(0, 0, 0);
        float total = 0;
        // For example, volume 1 at x = 0 and volume 2 at x = 3 put the centre at x = 2.
        for (ColliderRecord* c : solids) {
            centre += c->local.getOrigin() * c->volume;
            total += c->volume;
        }
        if (total > 0) {
            centre /= total;
        } else {
            // With no volume to weigh by, the plain average of the centres is used, which also
            // avoids dividing by zero.
            centre.setZero();
            for (ColliderRecord* c : solids) centre += c->local.getOrigin();
            centre /= static_cast<float>(solids.size());
        }
        offset = btTransform(btQuaternion::getIdentity(), centre);
        // Bullet's compound gets a bounding tree only above eight children; for fewer, a plain
        // walk over them will do.
        compound = std::make_unique<btCompoundShape>(solids.size() > 8, static_cast<int>(solids.size()));
        const btTransform inv = offset.inverse();
        // Children are placed relative to the centre of mass, in the order of solids. sync()
        // relies on that order to update them by index.
        for (ColliderRecord* c : solids) compound->addChildShape(inv * c->local, c->shape.get());
        shape = compound.get();
        tag.compound = true;
    }
    offsetInverse = offset.inverse();
    depth = 0;
    for (Transform* t = tf->parent(); t; t = t->parent())
        if (t->gameObject()->getComponent<Rigidbody>()) ++depth;
    // The shape must be set before applyMass(), which derives the inertia from it.
    body->setCollisionShape(shape);
    applyMass();
    applySettings();
    // Placed as a teleport, so a rebuild does not look like motion to a kinematic body.
    moveTo(tf->position(), tf->rotation(), true);
    if (go->activeInHierarchy()) {
        scene.dynamics().addRigidBody(body.get());
        inWorld = true;
        scene.dynamics().updateSingleAabb(body.get());
    }
    // Makes the next writeBack() write the pose even if the body is at rest by then.
    wasActive = true;
}

void BodyRecord::applyMass() {
    tag.moving = !rb->kinematic_;
    if (rb->kinematic_) {
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Left still for a while it sleeps, and so may what rests on it; moving it wakes it.
        body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    } else {
        float m = std::max(rb->mass_, kMinMass);
        btVector3 inertia(0, 0, 0);
        // The empty shape has no extent to derive inertia from, so a fixed share of the mass is
        // used: 0.2 on each axis for 2 kg.
        if (tag.empty)
            inertia = btVector3(1, 1, 1) * (0.1f * m); // a ball half a metre across
        else
            body->getCollisionShape()->calculateLocalInertia(m, inertia);
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(m, inertia);
        // activate() cannot take a body out of DISABLE_DEACTIVATION, so that state has to be
        // forced away first.
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    // setMassProps changes only the local inertia; the world tensor used for turning has to be
    // worked out again.
    body->updateInertiaTensor();
}

void BodyRecord::applySettings() {
    body->setDamping(dampingFor(rb->drag_), dampingFor(rb->angularDrag_));
    const Freeze f = rb->constraints_;
    const btVector3 linear = keep(f, Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ);
    const btVector3 angular = keep(f, Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ);
    body->setLinearFactor(linear);
    body->setAngularFactor(angular);
    // The factors only limit later changes, so speed already present on a frozen axis is removed
    // here: (3, 4, 5) with y frozen becomes (3, 0, 5).
    body->setLinearVelocity(body->getLinearVelocity() * linear);
    body->setAngularVelocity(body->getAngularVelocity() * angular);
    // A threshold of 0 turns Bullet's sweep off. Otherwise the sweep is used when a step moves the
    // body further than this: 0.1 for a box 0.2 thick.
    const float swept = rb->continuous_ && !rb->kinematic_ ? thinnestHalf() : 0.0f;
    body->setCcdMotionThreshold(swept);
    body->setCcdSweptSphereRadius(swept);
    if (rb->useGravity_) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(scene.dynamics().getGravity());
    } else {
        // Both parts are needed: the flag stops the world from handing its gravity to the body,
        // and the zero clears what it was given earlier.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
}

// A continuous body's path is swept by a ball as thick as its thinnest solid.
float BodyRecord::thinnestHalf() const {
    float thinnest = 0;
    for (const ColliderRecord* c : solids) {
        btVector3 lo, hi;
        c->shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float t = half[half.minAxis()];
        // Zero means nothing measured yet, so a body without solids returns 0 and is not swept.
        if (thinnest == 0 || t < thinnest) thinnest = t;
    }
    return thinnest;
}

// Compares the colliders' poses within the body first, then the body's own pose. Colliders on the
// body's own transform are skipped, since they cannot shift against it.
bool BodyRecord::sync() {
    bool relaid = false;
    bool triggersMoved = false;
    for (ColliderRecord* c : solids)
        if (c->tf != tf) {
            btTransform l = c->poseIn(tf);
            if (!(l == c->local)) {
                c->local = l;
                relaid = true;
            }
        }
    for (ColliderRecord* c : triggers)
        if (c->tf != tf) {
            btTransform l = c->poseIn(tf);
            if (!(l == c->local)) {
                c->local = l;
                triggersMoved = true;
            }
        }
    // A lone solid takes its centre of mass along. In a compound the children move around the old
    // centre, which stays until the next rebuild().
    if (relaid) {
        if (solids.size() == 1) {
            offset = solids[0]->local;
        } else if (compound) {
            const btTransform inv = offset.inverse();
            for (std::size_t i = 0; i < solids.size(); ++i)
                compound->updateChildTransform(static_cast<int>(i), inv * solids[i]->local, false);
            // The child updates above pass false to put off the bounds, which are then worked out
            // once for all of them.
            compound->recalculateLocalAabb();
        }
        offsetInverse = offset.inverse();
    }
    Vec3 p = tf->position();
    Quat q = tf->rotation();
    // Exact comparison works because writeBack() stores the pose as read back from the transform,
    // rounding included.
    if (p == position && q == rotation && !relaid) {
        // If only triggers shifted, they are placed anew without moving or waking the body.
        if (triggersMoved) placeTriggers(toBt(p, q));
        return true;
    }
    // A kinematic body keeps its last pose as the start of this step's motion, so it pushes;
    // a dynamic one was put somewhere by game code and simply goes there.
    moveTo(p, q, !kinematic());
    if (!kinematic()) body->activate(true);
    return true;
}

// Checks the body first and then its parts, each collider only up to the body's transform; one
// that differs is enough to answer false.
bool BodyRecord::poseAsSeen() const {
    if (!chain.asSeen(*tf, nullptr)) return false;
    for (const ColliderRecord* c : solids)
        if (!c->chain.asSeen(*c->tf, tf)) return false;
    for (const ColliderRecord* c : triggers)
        if (!c->chain.asSeen(*c->tf, tf)) return false;
    return true;
}

void BodyRecord::seePose() {
    chain.remember(*tf, nullptr);
    chain.see(*tf);
    for (ColliderRecord* c : solids) c->chain.see(*c->tf);
    for (ColliderRecord* c : triggers) c->chain.see(*c->tf);
}

void BodyRecord::moveTo(Vec3 p, Quat q, bool teleport) {
    const btTransform f = toBt(p, q);
    // With offset 2 along x and the transform unrotated at x = 10, Bullet's body sits at x = 12.
    // Triggers below use f itself, because their local poses are relative to the transform and not
    // to the centre of mass.
    const btTransform pose = f * offset;
    if (kinematic()) {
        // asleep, it woke nothing resting on it; they must notice it go
        if (inWorld && !body->isActive()) scene.wakeBodiesTouching(*body);
        body->activate(true);
    }
    body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between the interpolation and world
    // transforms. Setting both leaves no gap, so a teleport pushes nothing.
    if (teleport) body->setInterpolationWorldTransform(pose);
    if (kinematic()) scene.noteKinematicMove(*this);
    // Refreshes the broadphase box at once, so ray casts before the next step find the body in its
    // new place.
    if (inWorld) scene.dynamics().updateSingleAabb(body.get());
    tag.moved = scene.stepNumber();
    position = p;
    rotation = q;
    placeTriggers(f);
}

void BodyRecord::placeTriggers(const btTransform& f) {
    for (ColliderRecord* c : triggers) {
        if (!c->object) continue;
        c->object->setWorldTransform(f * c->local);
        c->tag.moved = scene.stepNumber();
        if (c->inWorld) scene.dynamics().updateSingleAabb(c->object.get());
    }
}

void BodyRecord::writeBack() {
    const bool active = body->isActive();
    // The step in which the body falls asleep is still written, so the transform gets the final
    // resting pose; after that, nothing is written until it wakes.
    if (!active && !wasActive) return;
    wasActive = active;
    const btTransform f = body->getWorldTransform() * offsetInverse;
    tf->setPositionAndRotation(toVec(f.getOrigin()), toQuat(f.getRotation()));
    // Read back instead of copied from f, because the transform may round the pose and sync()
    // compares for exact equality.
    position = tf->position();
    rotation = tf->rotation();
    placeTriggers(f);
    // the pose just written is the body's own: nothing to read back before the next step
    seePose();
}

Vec3 BodyRecord::velocityBeforeAt(Vec3 worldPoint) const {
    const btVector3 arm = toBt(worldPoint) - body->getCenterOfMassPosition();
    if (kinematic()) return toVec(body->getVelocityInLocalPoint(arm));
    // Velocity at a point is the linear part plus angular × arm: turning at 2 about z with an arm
    // of 1 along x adds 2 along y. The stored values are used because Bullet's current ones may
    // already include the response to a contact.
    return toVec(linearBefore + angularBefore.cross(arm));
}

Vec3 BodyRecord::velocity() const {
    return toVec(body->getLinearVelocity());
}

void BodyRecord::setVelocity(Vec3 v) {
    // Bullet does not apply the factor when a velocity is set directly, so frozen axes are zeroed
    // here.
    body->setLinearVelocity(toBt(v) * body->getLinearFactor());
    if (!kinematic())
        body->activate(true);
    else
        scene.noteKinematicMove(*this); // the next step works it out again from the moves
}

Vec3 BodyRecord::angularVelocity() const {
    return toVec(body->getAngularVelocity());
}

void BodyRecord::setAngularVelocity(Vec3 w) {
    body->setAngularVelocity(toBt(w) * body->getAngularFactor());
    if (!kinematic())
        body->activate(true);
    else
        scene.noteKinematicMove(*this);
}

bool BodyRecord::pushable() const {
    return !kinematic() && go->activeInHierarchy();
}

void BodyRecord::push(Vec3 force, ForceMode mode) {
    if (!pushable()) return;
    const btVector3 f = toBt(force);
    const float m = body->getMass();
    // Force and Acceleration add up until the step spends them over its length; Impulse and
    // VelocityChange alter the velocity at once. Multiplying by m cancels the body's mass:
    // VelocityChange 3 on 2 kg is an impulse of 6, which adds 3 m/s.
    switch (mode) {
    case ForceMode::Force:
        body->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        body->applyCentralForce(f * m);
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body->applyCentralImpulse(f * m);
        break;
    }
    body->activate(true);
}

void BodyRecord::pushAt(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (!pushable()) return;
    const btVector3 f = toBt(force);
    // The arm runs from the centre of mass in world axes, as Bullet expects. A force of 10 along y
    // at an arm of 1 along x gives a torque of 10 about z.
    const btVector3 arm = toBt(worldPoint) - body->getCenterOfMassPosition();
    const float m = body->getMass();
    switch (mode) {
    case ForceMode::Force:
        body->applyForce(f, arm);
        break;
    case ForceMode::Acceleration:
        body->applyForce(f * m, arm);
        break;
    case ForceMode::Impulse:
        body->applyImpulse(f, arm);
        break;
    case ForceMode::VelocityChange:
        body->applyImpulse(f * m, arm);
        break;
    }
    body->activate(true);
}

void BodyRecord::turn(Vec3 torque, ForceMode mode) {
    if (!pushable()) return;
    const btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force:
        body->applyTorque(t);
        break;
    case ForceMode::Impulse:
        body->applyTorqueImpulse(t);
        break;
    case ForceMode::Acceleration: {
        // the torque that gives this angular acceleration, whatever the body's inertia
        const btMatrix3x3& r = body->getWorldTransform().getBasis();
        // Turns the local inertia into world axes as R × I × Rᵀ. For an unrotated body with 0.4
        // about z, an acceleration of 5 needs a torque of 2.
        const btMatrix3x3 inertia = r.scaled(body->getLocalInertia()) * r.transpose();
        body->applyTorque(inertia * t);
        break;
    }
    case ForceMode::VelocityChange:
        // Set directly, so inertia plays no part, and the angular factor has to be applied by hand
        // to keep frozen axes still.
        body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
        break;
    }
    body->activate(true);
}

Vec3 BodyRecord::centerOfMass() const {
    // In the world, Bullet's pose is the answer. Outside it, the centre is worked out from the
    // transform as it stands now.
    if (inWorld) return toVec(body->getCenterOfMassPosition());
    return toVec((frame() * offset).getOrigin());
}

bool BodyRecord::sleeping() const {
    return inWorld && !kinematic() && !body->isActive();
}

void BodyRecord::wake() {
    if (!kinematic()) body->activate(true);
}

void BodyRecord::sleep() {
    if (kinematic()) return;
    // Velocities are cleared before the state is forced, or the body would carry on at its old
    // speed when woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(ISLAND_SLEEPING);
}

} // namespace mk::physics
