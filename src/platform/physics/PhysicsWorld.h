#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace mk {

class Collider;
class Joint;
class Program;
class Rigidbody;
namespace physics {
class Simulation;
class ContactTracker;
struct ContactEvent;
} // namespace physics

/// The program's physics: colliders, rigid bodies, ray casts and contacts. Stepped in the
/// fixed step (simulation in fixedStep, contacts delivered in afterFixedStep). Get it with
/// PhysicsWorld::current() or Program::system<PhysicsWorld>().
class PhysicsWorld : public EngineSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// Rays are cut to this length; nothing in a level is farther away.
    static constexpr float kMaxRayLength = 100000.0f;

    explicit PhysicsWorld(Program& program);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The running program's physics (made on first use).
    static PhysicsWorld& current();

    /// Metres per second squared; (0, -9.81, 0) at program start.
    Vec3 gravity() const;
    void setGravity(Vec3 g);
    /// Colliders on layers `a` and `b` stop meeting: no pushes, no trigger or collision contacts.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;

    /// The nearest collider (triggers included) on layers in `mask` along the ray. A ray that
    /// starts inside a collider does not see that collider. `direction` need not be unit length.
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 LayerMask mask = layers::kDefaultRaycastMask);
    /// Whether the ray strikes anything.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                 LayerMask mask = layers::kDefaultRaycastMask);
    /// Every collider along the ray, nearest first, into `out` (cleared first; its storage is
    /// reused, so a kept vector costs no allocation once warm).
    void raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out, float maxDistance = kInfinity,
                    LayerMask mask = layers::kDefaultRaycastMask);
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                       LayerMask mask = layers::kDefaultRaycastMask);

    /// Takes in transforms moved since the last physics step. Steps and the first query of
    /// each frame do this by themselves; call it to cast again after moving things in the
    /// same frame.
    void syncTransforms();

    void beginFrame() override;
    /// Takes in moved transforms, steps the simulation, writes dynamic poses back.
    void fixedStep(float dt) override;
    /// Tells behaviours of the contacts that began or ended in the step.
    void afterFixedStep() override;
    /// Contacts with the scene's objects end without exit calls.
    void beforeSceneUnload() override;
    /// A scene that kept nothing of the physics starts the next on a fresh simulation.
    void afterSceneUnload() override;

    // ---- used by Collider and Rigidbody; not for game code ----
    void colliderEnabled(Collider& c);
    void colliderDisabled(Collider& c);
    void colliderDestroyed(Collider& c);
    void colliderChanged(Collider& c);
    void bodyCreated(Rigidbody& rb);
    /// Records made ahead for a copy held in reserve; they join the simulation as usual.
    void colliderPrepared(Collider& c);
    void bodyPrepared(Rigidbody& rb);
    void bodyDestroyed(Rigidbody& rb);
    void jointCreated(Joint& j);
    void jointDestroyed(Joint& j);
    bool jointSimulated(const Joint& j) const;
    physics::Simulation& scene() { return *scene_; }

private:
    void prepareQuery();
    void deliverQueued();
    void deliver(const physics::ContactEvent& e);

    Program& program_;
    std::unique_ptr<physics::Simulation> scene_;
    void keepContactRoom();
    std::unique_ptr<physics::ContactTracker> contacts_;
    std::vector<physics::ContactEvent> queue_;
    std::uint64_t syncedPoses_ = ~std::uint64_t{0}; // Transform::poseChanges() when last synced
    bool delivering_ = false;
    bool unloading_ = false;
};

} // namespace mk
