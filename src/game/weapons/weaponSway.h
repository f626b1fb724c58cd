#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace mk {

/// Tilts a gun model against the turning speed of a camera, so the gun lags behind quick
/// aim movements; the tilt is limited to `maxrotate`, a sixth of it while aiming.
class weaponSway : public Behaviour {
    MK_COMPONENT(weaponSway, Behaviour)
public:
    /// Degrees per second of camera turn that make one degree of tilt.
    static constexpr float kTurnPerDegree = 20;

    /// Tilt limit, degrees.
    float maxrotate = 15;
    /// The camera whose turning is followed.
    Ref<Transform> myCamera;
    bool doaim = false;
    float speed = 2;
    float smooth = 0.3f;
    /// Current tilts, degrees.
    float Ytilt = 0;
    float Xtilt = 0;

    void onStart() override;
    void onLateUpdate() override;

private:
    Vec3 originalLocalRot{};
    float clamp = 15;
    Vec3 prevRotation{};
};

} // namespace mk
