#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace mk {

class GameObject;

/// A plain resolver: a scattered ray from its own object that leaves a hole on untagged
/// scenery; no bullet, no damage, no score.
class RayCastFire_Assault : public Behaviour {
    MK_COMPONENT(RayCastFire_Assault, Behaviour)
public:
    /// How far its ray reaches, world units.
    static constexpr float kShotDistance = 500;

    static Ref<RayCastFire_Assault> myScript;
    int projectilecount = 1;
    /// Most scatter of the ray, as a fraction of its forward axis on each side axis.
    float inaccuracy = 0.1f;
    /// Template of the hole; each shot makes a new copy named "BulletShot".
    Ref<GameObject> impactnormal;

    void onCreate() override;
    /// Resolves `projectilecount` shots in a row.
    void fire();
    void firebullet();

private:
    RaycastHit hit;
};

} // namespace mk
