#pragma once
#include "platform/physics/Joint.h"

namespace mk {

/// A joint that turns about `axis` only (an elbow, a knee, a door), between `minAngle` and
/// `maxAngle` degrees from its rest pose; positive turns the object about `axis` by the right hand.
class HingeJoint : public Joint {
    MK_COMPONENT(HingeJoint, Joint)
public:
    float minAngle = -180;
    float maxAngle = 180;

    Kind kind() const override { return Kind::Hinge; }
    /// Degrees from the rest pose about the axis now, in [-180, 180].
    float angle() const;

protected:
    Quat axes() const override;
    float excess(Quat turn) const override;
};

} // namespace mk
