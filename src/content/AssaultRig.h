#pragma once

namespace mk {
class GameObject;
class GenericShooter_Assault;
class RayCastFire_Assault;
class Touchcam;
class World;
} // namespace mk

namespace mk::content {

class PlayerRig;

/// The automatic rifle for a player rig: a gun entry with its model (receiver, barrel,
/// stock, grip, sight and a magazine that drops out on reload), its "AnimCount" animator,
/// sounds, muzzle flash and spent cases; hold-to-shoot and zoom buttons on the level's
/// controls; the scattered-hole resolver beside the rig's shot resolver; and free look by
/// drag in place of the sniper's touch aim.
class AssaultRig {
public:
    /// Set before a level scene is built to play it with this rifle (cleared at each program start).
    static bool requested;

    GameObject* entry = nullptr;
    GenericShooter_Assault* gun = nullptr;
    RayCastFire_Assault* scatter = nullptr;
    Touchcam* look = nullptr;

    /// Puts the rifle in the rig's hands in place of its guns; call in the rig's construction scope.
    static AssaultRig equip(World& world, PlayerRig& rig);
};

} // namespace mk::content
