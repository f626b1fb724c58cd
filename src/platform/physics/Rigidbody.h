#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Freeze.h"

namespace mk {

class PhysicsWorld;
namespace physics {
class BodyRecord;
class Simulation;
} // namespace physics

/// Makes its object (with every collider on it and on its children) one simulated body.
/// A dynamic body is moved by the simulation, which writes its pose to the transform
/// after each physics step; a kinematic body follows its transform and pushes dynamic
/// bodies without being pushed. The body is out of the simulation while its object is
/// inactive. Units: kilograms, metres, seconds, radians.
class Rigidbody : public Component {
    MK_COMPONENT(Rigidbody, Component)
public:
    Rigidbody();
    /// A copy keeps the settings, starts at rest and gets its own simulated body.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    /// Kilograms; values below 1e-4 are raised to it.
    void setMass(float kg);
    /// Metres per second, world axes.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// Radians per second about world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    /// Kinematic bodies follow their transform; releasing one lets it fall from rest.
    void setKinematic(bool on);
    /// Linear damping per second (0: none); velocity shrinks by 1 / (1 + drag × step).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    /// Swept between steps: moving further in one step than half its thinnest solid, it stops
    /// on what lies across its path instead of passing into it. For small fast bodies.
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool on);
    Freeze constraints() const { return constraints_; }
    /// Frozen axes keep their place (and lose their velocity) from now on.
    void setConstraints(Freeze frozen);

    /// A push through the centre of mass, world axes. Ignored on kinematic bodies and while
    /// the object is inactive.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// addForce with the force in the body's own axes.
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// A turn about the centre of mass, world axes.
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// A push at a world point: it also turns the body.
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    /// A blast of strength `force` at `position`: it falls off linearly to nothing at `radius`
    /// (a radius of 0 reaches everywhere at full strength) and pushes from the blast point
    /// lowered by `upwardsModifier`, so bodies are lifted as well as thrown away.
    void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// World centre of mass (the transform's position until the body is simulated).
    Vec3 worldCenterOfMass() const;
    /// A resting dynamic body is left out of the simulation until something wakes it.
    bool isSleeping() const;
    /// Wakes a resting body so it is simulated again.
    void wakeUp();
    /// Lets the body rest until something touches or pushes it.
    void sleep();

    /// The simulated body exists from the component's creation to its destruction.
    void onCreate() override;
    /// A copy made ahead of need takes its simulation record now; it joins on creation.
    void prepare() override;
    void onDestroy() override;

private:
    physics::BodyRecord* ready() const;
    friend class PhysicsWorld;
    friend class physics::BodyRecord;
    friend class physics::Simulation;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool continuous_ = false;
    Freeze constraints_ = Freeze::None;
    Vec3 velocity_{};        // until the body is simulated
    Vec3 angularVelocity_{}; // until the body is simulated
    // engine state, never copied
    PhysicsWorld* world_ = nullptr;
    physics::BodyRecord* record_ = nullptr;
    std::unique_ptr<physics::BodyRecord> prepared_; // made ahead, not yet in the simulation
};

} // namespace mk
