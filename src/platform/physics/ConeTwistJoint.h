#pragma once
#include "platform/physics/Joint.h"

namespace mk {

/// A ball joint held in a cone (a shoulder, a hip, a neck): the object's `axis` may swing
/// from its rest direction up to `swingLimit1` degrees about `normal` and `swingLimit2` about
/// the third axis (axis × normal), an ellipse between, and twist about itself up to
/// `twistLimit` either way. `normal` is in the object's own axes, across `axis`.
class ConeTwistJoint : public Joint {
    MK_COMPONENT(ConeTwistJoint, Joint)
public:
    Vec3 normal{0, 0, 1};
    float swingLimit1 = 45;
    float swingLimit2 = 45;
    float twistLimit = 45;

    Kind kind() const override { return Kind::ConeTwist; }
    /// Degrees of twist about the axis from the rest pose now.
    float twistAngle() const;

protected:
    Quat axes() const override;
    float excess(Quat turn) const override;
};

} // namespace mk
