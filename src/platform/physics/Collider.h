#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/math/Vec3.h"
#include "platform/physics/ColliderShape.h"

namespace mk {

class PhysicsWorld;
class Rigidbody;
namespace physics {
class Simulation;
class ColliderRecord;
class ContactTracker;
} // namespace physics

/// A solid or trigger volume on an object. It takes part in physics while it is enabled
/// on an active object; with a rigid body on its object or a parent it moves with that
/// body, otherwise it is static and follows its transform. Sizes are in local units and
/// scaled by the transform's world scale.
class Collider : public Behaviour {
    MK_COMPONENT(Collider, Behaviour)
public:
    /// World-space axis-aligned box.
    struct Aabb {
        Vec3 min;
        Vec3 max;
        Vec3 center() const { return (min + max) * 0.5f; }
        Vec3 extents() const { return (max - min) * 0.5f; }
        bool contains(Vec3 p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
                   p.z <= max.z;
        }
    };

    Collider();
    /// A copy starts outside the physics world and joins it when it is enabled.
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    /// A trigger reports overlaps (to both objects) and never pushes anything.
    void setTrigger(bool trigger);
    /// Centre of the shape in the object's local units.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 local);

    /// The rigid body this collider moves with (on its object or the nearest parent that
    /// has one); null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// The world-space box around the collider as its transform stands now.
    Aabb bounds() const;
    /// The outline in local units (before the transform's scale).
    virtual ColliderShape shape() const = 0;

    /// Joins the simulation (disabling, deactivating or destroying leaves it, ending contacts).
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    /// A copy made ahead of need takes its simulation record now; it joins on enable.
    void prepare() override;

protected:
    /// Subclasses call this after changing a field of the outline.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class physics::Simulation;
    friend class physics::ContactTracker;
    bool trigger_ = false;
    Vec3 center_{};
    // engine state, never copied
    PhysicsWorld* world_ = nullptr;
    physics::ColliderRecord* record_ = nullptr;
    std::unique_ptr<physics::ColliderRecord> prepared_; // made ahead, not yet in the simulation
};

} // namespace mk
