#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/RaycastHit.h"

namespace mk {

class Animator;
class Camera;
class GameObject;
class UIcontrol;
class genericShooter;

/// The player rig of a level scene: cameras, the gun models, the intro and the relays
/// of the aim touch to the selected gun.
class playercontroller : public Behaviour {
    MK_COMPONENT(playercontroller, Behaviour)
public:
    static Ref<playercontroller> Obj;
    /// Index of the selected gun in Allguns; -1 until chosen. Survives scene changes.
    static int Gunindexvalue;
    /// The gun a level holds: the chosen one, else the highest unlocked (at most 14).
    static int heldGunIndex();
    static bool IsIntrofinished;
    static bool Showinghitcamera;
    static bool Showshotgunview;

    Ref<Transform> mycamera;
    float hitpoints = 100;
    Ref<Transform> weaponRoot;
    bool canrun = true;
    bool Finalbulletnow = false;
    bool IsDead = false;
    Ref<Animator> Playercamanim;
    Ref<UIcontrol> _UIcontrolref;
    std::vector<Ref<GameObject>> Allguns;
    std::vector<int> WeaponDamagevalues;
    int Assignweapondamagevalue = 0;
    Ref<Transform> Lookpos;
    Ref<Camera> Maincam;
    Ref<Camera> Weaponcam;
    Ref<Camera> Hitcamera;
    Ref<GameObject> Hitobjectpos;
    Ref<GameObject> Paperblasteffect;
    Ref<GameObject> Finalset;

    /// The scoped rifle's controller of the selected gun; null when that gun is an assault rifle.
    genericShooter* selectedGun() const;
    /// The selected gun's entry in Allguns, whichever its controller.
    GameObject* selectedEntry() const;

    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;
    void Introfinished();
    /// Starts the final-bullet set, once; the level scene may call it.
    void Enablefinalbulletnow();
    void Enableanimator();
    void MouseDownfunc();
    void MouseUpfunc();
    void Resetgunfunc();
    /// After a resolved shot: the hit camera beside the struck target (Shownow), else the
    /// short no-hit-camera view.
    void Showhitcamera(const RaycastHit& hitobj, bool Shownow);
    /// The hit camera goes off and the main and weapon cameras on, after `wait` seconds (a frame at 0).
    Routine DisableHitcamera(float wait);
    Routine DisableHitcameranew(float wait);

    /// Seconds the intro flight lasts.
    float introLength() const { return Animtimervalue; }

private:
    void releaseTargets();
    float Animtimervalue = 1;
    float timervalue = 0;
    Ref<Transform> Hitcameratarget;
    Vec3 targetpos{};
};

} // namespace mk
