#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace mk {

class BulletDummy;
class GameObject;
class UIcontrol;

/// The shot resolver on the rig's main camera; answers the named message "fire". A shot
/// at a target (layer 11 or 12, or the hostage) launches the bullet, which does the damage
/// later; scenery gets a hole and a surface effect from the impact pools.
class raycastfire : public Behaviour {
    MK_COMPONENT(raycastfire, Behaviour)
public:
    static constexpr int kTargetLayer = 11;
    static constexpr int kTargetLayerAlt = 12;
    /// How far a shot ray reaches, world units.
    static constexpr float kShotDistance = 1000;
    /// How far ahead of the camera the bullet of a gun without hit camera is sent.
    static constexpr float kStraightAheadDistance = 10;

    static Ref<raycastfire> _instance;
    static bool Showhitcamerastats;

    // copied in by the gun on each raise; a resolution itself reads only projectilecount
    float force = 500;
    float damage = 50;
    float range = 100;
    int projectilecount = 1;
    float inaccuracy = 0.1f;
    /// Blood effect the bullet leaves on the hostage.
    Ref<GameObject> BloodPart2;
    /// Origin and aim of the shot ray; the rig points it at the gun's scope camera.
    Ref<Transform> Targetobj;
    Ref<BulletDummy> _bulletdummref;
    /// The record of the last resolution.
    RaycastHit hit;
    LayerMask _layermaskval = layers::kDefaultRaycastMask;
    /// The selected gun's damage value, copied from the rig on start; stored only.
    int Damagevalue = 10;

    void onCreate() override;
    void onStart() override;

    /// Takes a gun's shot settings; both guns name them as this does.
    template <class Gun> void takeSettingsOf(const Gun& gun) {
        inaccuracy = gun.inaccuracy;
        damage = gun.damage;
        range = gun.range;
        force = gun.force;
        projectilecount = gun.projectilecount;
    }

    /// Resolves `projectilecount` shots in a row.
    void fire();
    /// One shot along Targetobj (or this camera when it is missing).
    void firebullet();

private:
    void launchBullet(Vec3 at);
    void requestHitCamera(bool show);
    void showMissed();
    /// Puts an object of pool `pool` at the hit, turned onto its normal; holes stick to what was struck.
    void place(int pool, bool stickToStruck);
    /// Holes and effects by the surface's tag; false when the tag is not a surface one.
    bool markSurface(const GameObject& struck);
    void roomForMarks();

    Ref<UIcontrol> _UIcontrolref;
};

} // namespace mk
