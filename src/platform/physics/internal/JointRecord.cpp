/*
 * Ties two bodies together with a Bullet hinge or cone-twist constraint built from a joint
 * component. bind makes the constraint and ends with refresh, which adds it to the world or takes
 * it out and places its frames. refresh has to run again when a body enters or leaves the world,
 * changes between kinematic and dynamic, or shifts its centre of mass, since the constraint keeps
 * what it was last given.
 */
#include "platform/physics/internal/JointRecord.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/Convert.h"
#include "platform/physics/internal/Simulation.h"

namespace mk::physics {

namespace {
constexpr float kRadians = 0.01745329f;
// A chain of limbs carries the weight of what hangs on it; contacts settle in fewer passes.
constexpr int kSolverPasses = 30;
} // namespace

JointRecord::JointRecord(Simulation& s, Joint& j) : scene(s), joint(&j) {}

JointRecord::~JointRecord() {
    // The world holds a bare pointer, so the constraint must leave it before the unique_ptr frees
    // it.
    if (inWorld) scene.dynamics().removeConstraint(constraint.get());
}

void JointRecord::release() {
    joint->record_ = nullptr;
}

// Expects a record whose constraint is not in the world, as assigning a new one frees the old.
void JointRecord::bind(BodyRecord& a, BodyRecord& b) {
    own = &a;
    connected = &b;
    // Bullet's frames sit on the centres of mass; they are set by refresh
    const btTransform none = btTransform::getIdentity();
    if (joint->kind() == Joint::Kind::Hinge) {
        const auto& h = static_cast<const HingeJoint&>(*joint);
        // with the object's body first, Bullet's angle is the object's turn about the axis
        auto c = std::make_unique<btHingeConstraint>(*a.body, *b.body, none, none, false);
        c->setLimit(h.minAngle * kRadians, h.maxAngle * kRadians);
        constraint = std::move(c);
    } else {
        const auto& t = static_cast<const ConeTwistJoint&>(*joint);
        auto c = std::make_unique<btConeTwistConstraint>(*a.body, *b.body, none, none);
        c->setLimit(t.swingLimit1 * kRadians, t.swingLimit2 * kRadians, t.twistLimit * kRadians);
        constraint = std::move(c);
    }
    constraint->setOverrideNumSolverIterations(kSolverPasses);
    refresh();
}

void JointRecord::refresh() {
    if (!constraint) return;
    const bool want = own->inWorld && connected->inWorld;
    if (want && !inWorld) scene.dynamics().addConstraint(constraint.get(), true);
    if (!want && inWorld) scene.dynamics().removeConstraint(constraint.get());
    inWorld = want;
    // The joint's pivot is given in the transform's frame, Bullet's from the centre of mass: with
    // an offset of 0.5 up, a pivot at the transform's origin becomes 0.5 down.
    const btTransform a = own->offsetInverse * toBt(joint->ownPivot_, joint->ownFrame_);
    const btTransform b = connected->offsetInverse * toBt(joint->connectedPivot_, joint->connectedFrame_);
    if (joint->kind() == Joint::Kind::Hinge)
        static_cast<btHingeConstraint&>(*constraint).setFrames(a, b);
    else
        static_cast<btConeTwistConstraint&>(*constraint).setFrames(a, b);
    // One body that can move is enough to keep the constraint working; between two kinematic ones
    // the solver could move neither.
    constraint->setEnabled(!(own->kinematic() && connected->kinematic()));
}

} // namespace mk::physics
