#pragma once
// Internal to the physics library: a joint as the simulation holds it.
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <memory>

namespace mk {
class Joint;
}

namespace mk::physics {

class BodyRecord;
class Simulation;

/// Lives from its component's creation until the component or either body goes. Its Bullet
/// constraint is made once both bodies have records and stays in the world, switched off
/// while neither body is simulated, so a ragdoll let go costs the step nothing to allocate.
class JointRecord {
public:
    JointRecord(Simulation& scene, Joint& joint);
    ~JointRecord();
    JointRecord(const JointRecord&) = delete;
    JointRecord& operator=(const JointRecord&) = delete;

    /// Makes the constraint between the two bodies' records.
    void bind(BodyRecord& own, BodyRecord& connected);
    /// In the world while both bodies are, simulated while one is, framed by their centres
    /// of mass as they are now.
    void refresh();
    /// Its component no longer has it.
    void release();
    bool holds(const BodyRecord& b) const { return own == &b || connected == &b; }
    bool simulated() const { return inWorld && constraint && constraint->isEnabled(); }

    Simulation& scene;
    Joint* joint;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    bool inWorld = false;
    std::size_t slot = 0;
};

} // namespace mk::physics
