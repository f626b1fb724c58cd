#pragma once
// Internal to the physics library: a collider as the simulation holds it.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Quat.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/internal/ObjectTag.h"
#include "platform/physics/internal/PoseChain.h"

namespace mk {
class Collider;
class GameObject;
class Transform;
} // namespace mk

namespace mk::physics {

class Simulation;

/// Lives as long as its collider component once that was first enabled; `live` while the
/// collider is enabled on an active object. A live record is either a standalone collision
/// object (static colliders and triggers) or a solid part of its body's shape.
class ColliderRecord {
public:
    ColliderRecord(Simulation& scene, Collider& collider);
    ~ColliderRecord();
    ColliderRecord(const ColliderRecord&) = delete;
    ColliderRecord& operator=(const ColliderRecord&) = delete;

    /// Rebuilds the shape when the outline or world scale changed; the record must be unplaced.
    bool refreshShape();
    /// World pose of the shape centre as the transform stands now.
    btTransform worldPose() const;
    /// Pose of the shape centre in the frame of `bodyTf` (position and rotation, no scale), built
    /// from the local poses in between so it stays bit-identical while they do.
    btTransform poseIn(const Transform* bodyTf) const;
    /// The standalone collision object, made on first use and set up for the current placement.
    btCollisionObject& standalone();
    /// Remembers the parents up to `stop` (the body's transform, or null for the root).

    Simulation& scene;
    Collider* collider;
    ObjectId colliderId;
    /// Counts records in the order they were made: contacts are told in this order, which a
    /// level repeats whatever came before it (an id's slot is whichever one was free).
    std::uint64_t serial;
    GameObject* go;
    Transform* tf;

    bool live = false;    ///< enabled on an active object
    bool placed = false;  ///< in the simulation, standalone or as part of `body`
    bool dirty = false;   ///< waiting in the scene's list to be placed again
    bool inWorld = false; ///< the standalone object is in the collision world
    BodyRecord* body = nullptr;
    int layer = 0;
    bool trigger = false;
    /// A trigger some of whose pairs the broadphase kept out because nobody heard them.
    bool pairsLeftOut = false;

    ColliderShape outline; ///< local outline the shape was built from
    Vec3 scale{1, 1, 1};   ///< world scale the shape was built for
    ColliderShape sized;   ///< the outline in world units (what rays test against)
    float volume = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    ObjectTag tag;

    btTransform local = btTransform::getIdentity(); ///< pose in the body's transform frame
    Vec3 position;                                  ///< world pose last given to a standalone object
    Quat rotation;
    /// The parents up to the body (or the root), remembered on each placement.
    PoseChain chain;
    std::size_t slot = 0;
    std::uint64_t syncedIn = 0; ///< the Simulation sync that last looked at it
};

} // namespace mk::physics
