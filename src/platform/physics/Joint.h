#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace mk {

class PhysicsWorld;
class Rigidbody;
namespace physics {
class JointRecord;
}

/// Ties the body on its object to `connectedBody` at `anchor` (a point in the object's own
/// axes): the two keep that point together, stop meeting each other, and their turn about it
/// is held to the joint's limits, measured from how they stand when the joint is created.
/// Fill the fields before the object is first active. Between two kinematic bodies the joint
/// rests and both follow their transforms; it holds as soon as either is simulated. It is
/// made with the later of its two bodies and goes with the first of them to go.
class Joint : public Component {
    MK_COMPONENT(Joint, Component)
public:
    enum class Kind { Hinge, ConeTwist };

    Joint() = default;
    /// A copy keeps the settings and measures its own rest pose when created.
    Joint(const Joint& other);
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    /// In the object's own axes.
    Vec3 anchor{};
    /// The turning axis (hinge) or the twist axis (cone), in the object's own axes.
    Vec3 axis{1, 0, 0};

    virtual Kind kind() const = 0;
    /// Degrees by which the bodies stand beyond the limits now (0 within them).
    float limitExcess() const;
    /// Whether the joint holds its bodies in the simulation now.
    bool isSimulated() const;

    void onCreate() override;
    void onDestroy() override;

protected:
    /// The joint's axes in the object's own axes, as the limits read them.
    virtual Quat axes() const = 0;
    /// Degrees beyond the limits of the joint's axes standing at `turn` in their rest pose.
    virtual float excess(Quat turn) const = 0;
    /// The turn of the joint's axes from their rest pose, in the rest axes.
    Quat turn() const;

private:
    friend class PhysicsWorld;
    friend class physics::JointRecord;
    // the joint's frame at rest in each transform's axes (position, rotation; no scale)
    Vec3 ownPivot_{}, connectedPivot_{};
    Quat ownFrame_, connectedFrame_;
    // engine state, never copied
    PhysicsWorld* world_ = nullptr;
    physics::JointRecord* record_ = nullptr;
};

} // namespace mk
