#pragma once
// Internal to the physics library: the Bullet side of PhysicsWorld.
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/LayerMask.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/internal/LayerMatrix.h"
#include "platform/physics/internal/PhysicsMemory.h"

namespace mk {
class Collider;
class Joint;
class PoseWatch;
class Rigidbody;
class Transform;
} // namespace mk

namespace mk::physics {

class BodyRecord;
class ColliderRecord;
class FilteringDispatcher;
class JointRecord;
struct ObjectTag;

/// Owns the simulation and the records tying colliders and bodies to it. Changes of shape,
/// placement or body layout are marked and carried out together by flush(), which every
/// step and query runs first.
class Simulation {
public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    ColliderRecord* createCollider(Collider& c);
    /// A record not yet in the simulation (made ahead of need), and taking one in.
    std::unique_ptr<ColliderRecord> makeCollider(Collider& c);
    ColliderRecord* adoptCollider(std::unique_ptr<ColliderRecord> rec);
    void enableCollider(ColliderRecord& r);
    /// Takes the collider out of the simulation at once.
    void disableCollider(ColliderRecord& r);
    void destroyCollider(ColliderRecord* r);
    /// Its outline, centre or trigger flag changed.
    void colliderChanged(ColliderRecord& r);

    BodyRecord* createBody(Rigidbody& rb);
    std::unique_ptr<BodyRecord> makeBody(Rigidbody& rb);
    BodyRecord* adoptBody(std::unique_ptr<BodyRecord> rec);
    /// Takes the body's joints with it.
    void destroyBody(BodyRecord* b);
    /// Its kinematic flag changed (or anything else that needs a rebuild).
    void bodyChanged(BodyRecord& b);

    /// Held until both its bodies have records; made in the flush after.
    JointRecord* createJoint(Joint& j);
    void destroyJoint(JointRecord* j);

    /// A fresh Bullet world when no collider, body or joint is left in this one (a scene gone
    /// with nothing kept); false, and nothing done, otherwise.
    bool restartIfEmpty();
    void flush();
    /// Where the transforms it follows tell of their changes; without one (or when it
    /// overflowed) every record is looked at each sync.
    void followPoses(PoseWatch* watch) { watch_ = watch; }
    /// Takes in every transform moved since the last call (and applies the changes it finds).
    void syncTransforms();
    void step(float dt);

    bool raycast(Vec3 origin, Vec3 unitDir, float length, LayerMask mask, RaycastHit& hit);
    void raycastAll(Vec3 origin, Vec3 unitDir, float length, LayerMask mask, std::vector<RaycastHit>& out);

    Vec3 gravity() const;
    void setGravity(Vec3 g);
    const LayerMatrix& layers() const { return layers_; }
    void setIgnore(int a, int b, bool ignore);
    /// Whether two of our collision objects may meet; layers are checked each step, the rest
    /// when the pair forms.
    bool allowPair(const ObjectTag& a, const ObjectTag& b, bool checkLayers) const;

    // ---- for the records and the contact tracker ----
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    btCollisionDispatcher& dispatcher();
    const btEmptyShape& emptyShape() const { return empty_; }
    btEmptyShape* emptyShape() { return &empty_; }
    /// Drops the cached contact state of an object's pairs (after a layer change).
    void resetPairsOf(btCollisionObject& o);
    /// Wakes resting bodies that a moved static object may now touch.
    void wakeBodiesTouching(const btCollisionObject& o);
    void markDirty(ColliderRecord& r);
    void markDirty(BodyRecord& b);
    /// A kinematic body was placed or given a velocity: the next steps work its velocity out.
    void noteKinematicMove(BodyRecord& b);
    /// The step's pass over kinematic bodies (see noteKinematicMove).
    void saveKinematicStates(btScalar dt);
    /// A trigger whose pairs the broadphase kept out while nobody heard it meets its
    /// neighbours again, to be judged as they stand now.
    void readmit(ColliderRecord& r);
    std::size_t colliderCount() const { return colliders_.size(); }
    /// Collider records alive: simulated ones and those made ahead for copies held in reserve.
    std::size_t recordCount() const { return records_; }
    /// Counts a record made; its serial (see ColliderRecord::serial).
    std::uint64_t recordMade() {
        ++records_;
        return ++serials_;
    }
    void recordGone() { --records_; }
    /// Counts steps from 1: what is placed or moved now is tested in the step of this number.
    std::uint64_t stepNumber() const { return steps_; }
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t jointCount() const { return joints_.size(); }

private:
    void place(ColliderRecord& r);
    void unplace(ColliderRecord& r);
    BodyRecord* resolveBody(const ColliderRecord& r) const;
    void syncStatic(ColliderRecord& r);
    void syncLayer(ColliderRecord& r, BodyRecord& b);
    bool syncAttached(ColliderRecord& r, BodyRecord& b);
    void syncBody(BodyRecord& b);
    void syncOnce(BodyRecord& b);
    void syncBelow(Transform& t);
    void markSubtree(Transform& root);
    void makeWorld(const btVector3& gravity);
    std::uint64_t serials_ = 0;
    void growPairCache();
    void refreshJoints();
    void readmitUnheard();
    void writeBack();
    void listMoving();

    // first member: the library's allocator is ours before any of its objects exist
    struct MemoryReady {
        MemoryReady() { PhysicsMemory::install(); }
    } memory_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<FilteringDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    btEmptyShape empty_;
    LayerMatrix layers_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    bool jointsStale_ = false;
    std::vector<ColliderRecord*> dirtyColliders_;
    std::vector<BodyRecord*> dirtyBodies_;
    std::vector<BodyRecord*> moving_; // in the world and simulated, in the order of bodies_
    bool movingStale_ = true;
    std::vector<BodyRecord*> kinematicMoved_;
    std::vector<Collider*> subtreeScratch_;
    std::uint64_t steps_ = 1;
    std::uint64_t syncs_ = 0;
    PoseWatch* watch_ = nullptr;
    std::uint64_t heardAt_ = ~std::uint64_t{0}; // Component::hearingChanges() at the last readmission
    std::size_t records_ = 0;
    static constexpr int kRebuildTreeAfter = 64;
    int standaloneAdded_ = 0; // static colliders put in by the flush under way
};

} // namespace mk::physics
