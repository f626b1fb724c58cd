#pragma once
// Internal to the physics library: a rigid body as the simulation holds it.
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Quat.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/internal/ObjectTag.h"
#include "platform/physics/internal/PoseChain.h"

namespace mk {
class GameObject;
class Rigidbody;
class Transform;
} // namespace mk

namespace mk::physics {

class Simulation;
class ColliderRecord;

/// Lives from its component's creation to its destruction. Its Bullet body sits at
/// `transform pose × offset`: the centre of mass of its solids.
class BodyRecord {
public:
    BodyRecord(Simulation& scene, Rigidbody& rb);
    ~BodyRecord();
    BodyRecord(const BodyRecord&) = delete;
    BodyRecord& operator=(const BodyRecord&) = delete;

    void attach(ColliderRecord& c);
    /// Drops a collider; a solid takes the body out of the world until it is rebuilt.
    void detach(ColliderRecord& c);
    /// Rebuilds shape, mass and flags from the colliders and settings, and re-enters the world.
    void rebuild();
    /// Damping, axis locks, gravity and sweeping from the component.
    void applySettings();
    /// Mass and inertia from the component (dynamic bodies only).
    void applyMass();
    /// Half the thinnest extent of its solids (0 without any).
    float thinnestHalf() const;
    /// Takes in a moved transform or re-laid children; false when a rebuild is needed instead.
    bool sync();
    /// True while the body's transform, its parents and its colliders' transforms all kept
    /// their local poses since seePose(): nothing to take in from them this step.
    bool poseAsSeen() const;
    /// Remembers the parents and notes every version poseAsSeen() compares.
    void seePose();
    /// After a step: a dynamic body writes its pose to the transform.
    void writeBack();
    /// Velocity of the body's material at a world point as the last step began (for a kinematic
    /// body: over the step, as it is only known then).
    Vec3 velocityBeforeAt(Vec3 worldPoint) const;

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    void push(Vec3 force, ForceMode mode);
    void pushAt(Vec3 force, Vec3 worldPoint, ForceMode mode);
    void turn(Vec3 torque, ForceMode mode);
    Vec3 centerOfMass() const;
    bool sleeping() const;
    void wake();
    void sleep();
    bool kinematic() const { return body->isKinematicObject(); }
    /// Simulated and able to take a push.
    bool pushable() const;

    Simulation& scene;
    Rigidbody* rb;
    ObjectId id;
    GameObject* go;
    Transform* tf;

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    ObjectTag tag;
    /// The component's velocities and the transform's pose, as on creation.
    void takeInitialState();
    std::vector<ColliderRecord*> solids;
    std::vector<ColliderRecord*> triggers;
    PoseChain chain; ///< the transform's parents up to the root, at seePose()
    btTransform offset = btTransform::getIdentity();
    btTransform offsetInverse = btTransform::getIdentity();
    btVector3 linearBefore{0, 0, 0}; ///< velocities as the last step began (speeds of impact)
    btVector3 angularBefore{0, 0, 0};
    Vec3 position; ///< transform pose last taken in or written
    Quat rotation;
    bool inWorld = false;
    bool dirty = false;
    bool wasActive = false;
    std::size_t slot = 0;
    std::uint64_t syncedIn = 0; ///< the Simulation sync that last looked at it
    int kinematicSaves = 0;     ///< steps left that must work out its velocity from its moves
    int depth = 0;              ///< bodies up its transform's parents

private:
    btTransform frame() const;
    void placeTriggers(const btTransform& frame);
    void moveTo(Vec3 p, Quat q, bool teleport);
};

} // namespace mk::physics
