#pragma once
#include <vector>

namespace mk {
class BulletDummy;
class Camera;
class GameObject;
class GenericShooter_Assault;
class Poolmanager;
class World;
class genericShooter;
class playercontroller;
} // namespace mk

namespace mk::content {

/// The player's rig for a level scene: "MainPlayer" at the origin looking down +z with the
/// main camera (tagged "MainCamera", shot resolver and touch aim) 1 unit up, the weapon
/// camera under it (it draws the held gun and nothing else), the hit camera on its carrier, the twenty guns
/// of the catalogue under "WeaponRoot" ("Gun1".."Gun20", each a model with its controller and sounds: a
/// scoped rifle has `genericShooter`, clips "Ready", "Fire", "Reload", "Gun1_Idle" and its scope camera; an
/// assault rifle has `GenericShooter_Assault` and its "AnimCount" animator), the aim cube, the bullet, the
/// spent-case template and the impact pools. The rig holds the gun that `playercontroller::Gunindexvalue`
/// names, or the default gun when none is chosen; when that is an assault rifle the rig also gets its FIRE
/// and Zoom buttons and free look.
class PlayerRig {
public:
    /// Layer the gun model is drawn on, by the weapon camera alone.
    static constexpr int kWeaponLayer = 8;
    /// Length of each gun clip; under the gun's 1.05 s ready time, so a held touch is ready.
    static constexpr float kClipLength = 0.8f;
    /// Field of view of the main camera once the intro is over, and the intro clip's length
    /// (played at a tenth of its speed, over the rig's 5 s intro).
    static constexpr float kPlayFieldOfView = 50;
    static constexpr float kIntroClipLength = 0.5f;

    GameObject* root = nullptr;
    playercontroller* player = nullptr;
    Camera* mainCamera = nullptr;
    /// The controllers of every gun, by gun index (null where the gun is of the other
    /// kind); only the held one is active.
    std::vector<genericShooter*> guns;
    std::vector<GenericShooter_Assault*> rifles;
    BulletDummy* bullet = nullptr;
    Poolmanager* pools = nullptr;

    /// Builds it in the world's current scene; call inside a construction scope so the
    /// components are created with their fields set.
    static PlayerRig build(World& world);
};

} // namespace mk::content
