#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Vec3.h"

namespace mk {

/// The visible bullet that flies from the gun to the struck point and delivers the hit.
class BulletDummy : public Behaviour {
    MK_COMPONENT(BulletDummy, Behaviour)
public:
    /// Where the bullet is headed (world units); zero while it is not launched.
    Vec3 targetpos{};

    /// The bullet's entry point for a shot: aims it at `worldPoint` and switches its object
    /// on. A bullet whose object is already on is still flying an earlier shot and is left
    /// alone; returns whether this call launched it.
    bool launchAt(Vec3 worldPoint);
};

} // namespace mk
