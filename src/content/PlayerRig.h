#pragma once

namespace mk {
class BulletDummy;
class Camera;
class GameObject;
class Poolmanager;
class World;
class genericShooter;
class playercontroller;
} // namespace mk

namespace mk::content {

/// The player's rig for a level scene: "MainPlayer" at the origin looking down +z with the
/// main camera (tagged "MainCamera", shot resolver and touch aim) 1 unit up, the weapon and
/// scope cameras under it, the hit camera on its carrier, gun 1 (a hit-camera sniper with
/// its clips "Ready", "Fire", "Reload", "Gun1_Idle" and its sounds), the aim cube, the
/// bullet, the spent-case template and the impact pools.
class PlayerRig {
public:
    /// Layer the gun model is drawn on, by the weapon camera alone.
    static constexpr int kWeaponLayer = 8;
    /// Length of each gun clip; under the gun's 1.05 s ready time, so a held touch is ready.
    static constexpr float kClipLength = 0.8f;

    GameObject* root = nullptr;
    playercontroller* player = nullptr;
    Camera* mainCamera = nullptr;
    genericShooter* gun = nullptr;
    BulletDummy* bullet = nullptr;
    Poolmanager* pools = nullptr;

    /// Builds it in the world's current scene; call inside a construction scope so the
    /// components are created with their fields set.
    static PlayerRig build(World& world);
};

} // namespace mk::content
