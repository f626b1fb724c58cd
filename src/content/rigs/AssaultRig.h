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

/// The catalogue's assault rifles in a player rig. `arm` makes one rifle's model an
/// automatic gun: its controller with the catalogue's damage, spread, force and magazine,
/// the "AnimCount" animator (recoil, the magazine dropping out on reload), sway, sounds,
/// muzzle flash and spent cases. `equip` gives the rig what the held rifle needs: hold-to-shoot
/// and zoom buttons on the level's controls, the scattered-hole resolver beside the rig's
/// shot resolver, and free look by drag in place of the sniper's touch aim.
class AssaultRig {
public:
    GenericShooter_Assault* gun = nullptr;
    RayCastFire_Assault* scatter = nullptr;
    Touchcam* look = nullptr;

    /// Round count of gun i's magazine: the deeper the magazine drawn, the more it holds.
    static int magazineOf(int i);
    /// Puts the controller of catalogue gun i on `model`, whose child `holder` carries the
    /// gun's parts; call in the rig's construction scope.
    static GenericShooter_Assault* arm(World& world, int i, GameObject& model, GameObject& holder,
                                       const PlayerRig& rig, GameObject* shellTemplate);
    /// Sets the rig up for holding `gun`; call in the rig's construction scope.
    static AssaultRig equip(World& world, PlayerRig& rig, GenericShooter_Assault& gun);
};

} // namespace mk::content
