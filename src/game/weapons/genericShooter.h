/*
 * Declares the gun controller, its tunable settings and its running state. Touch handling calls
 * onstart and fire from outside, and onUpdate turns the flags they set into movement, zoom and
 * readiness. Many public fields are settings, but some, such as currentammo and the Initial poses,
 * are overwritten in onStart. The private routines carry the timed parts of a shot and a reload.
 */
#pragma once
#include <string>
#include <vector>

#include "game/weapons/ShellPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Quat.h"
#include "platform/render/Sprite.h"

namespace mk {

class AudioSource;
class Camera;
class ClipPlayer;
class GameObject;
class Tutorialscript;
class playercontroller;

/// The controller of the gun the player holds: raise on touch, ready after 1.05 s, fire on
/// release, lower 0.25 s after a shot; one bullet of the level's budget per shot.
class genericShooter : public Behaviour {
    MK_COMPONENT(genericShooter, Behaviour)
public:
    enum class Guntype { Snipertype = 0, Assaultype = 1 };
    enum class Showhitanim { Showhitcamera = 0, Dontshowhitcamera = 1 };

    static Ref<genericShooter> myScript;
    // Set when a raise completes and cleared by Resetgun; being static, it is shared by all guns.
    static bool Readytoshootnow;
    /// Holding the raised gun this long makes it ready.
    static constexpr float kReadyTime = 1.05f;

    Vec3 normalposition{};
    Vec3 Aimrotation{};
    Vec3 ParentAimposition{};
    Vec3 Bulletrange{0.25f, 0.05f, 1.0f};
    float weaponaimFOV = 20;
    float speed = 1;
    Ref<Transform> player;
    Ref<Transform> weaponRoot;
    bool twohanded = false;
    Ref<AudioSource> myAudioSource;
    Ref<AudioSource> fireAudioSource;
    AudioClip emptySound, fireSound, readySound, reloadSound;
    int projectilecount = 1;
    float inaccuracy = 0.02f;
    float force = 500;
    float damage = 50;
    float range = 100;
    std::string fireAnim = "Fire";
    float fireAnimSpeed = 1.1f;
    std::string reloadAnim = "Reload";
    std::string readyAnim = "Ready";
    Ref<GameObject> shell;
    Ref<Transform> shellPos;
    float shellejectdelay = 0;
    // The default lasts only until onStart puts the level's budget here.
    int currentammo = 20;
    Ref<Transform> muzzle;
    Ref<Transform> clipShell;
    Vec3 retractPos{};
    Ref<Camera> weaponcamera;
    Ref<Transform> rayfirer;
    // The held trigger, written by CheckFire and cleared when the last round is spent.
    bool Is_Fire = false;
    bool Is_ReadyShoot = false;
    float DelayForShoot = 0;
    std::vector<Ref<GameObject>> Bulletshells;
    bool Ignorenow = false;
    Ref<GameObject> Blackpatch;
    Ref<GameObject> Parentobj;
    Ref<GameObject> Scopecamera;
    // True from onstart until a shot or Resetgun; it also selects the aiming field of view for the
    // assault type.
    bool Loadgunnow = false;
    // The holder's rest pose, captured in onStart, to which a lowered gun returns.
    Vec3 Initalparentobjpos{};
    Quat Initialparentrot{};
    float Readyshoottimervalue = 0;
    bool Resetgunnow = false;
    Guntype Currentguntype = Guntype::Snipertype;
    Showhitanim Currentgunhitstats = Showhitanim::Showhitcamera;
    Sprite Crosshairimg;
    Ref<Camera> Maincam;
    LayerMask Nothinglayer, SniperMaincameralayer, Assaultmaincamlayer, Assaultweaponcamlayer;
    int Initialammo = 0;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void onstart();
    void fire();
    void Resetgun();
    void reload();
    void Playreloadsound();
    void ShowHelp();
    void CheckFire(bool Is_FireInput);
    void OnShoot();
    void doRetract();
    void doNormal();

    bool canFireNow() const { return canfire_; }
    bool reloading() const { return isreloading_; }

private:
    Routine ejectshell(float waitTime);
    Routine deactivateShell(float waitTime);
    Routine setreload(float waitTime);
    ClipPlayer* clips() const;
    bool soundAllowed() const;

    bool canaim_ = true;
    bool retract_ = false;
    // Cleared by retracting or running out of ammunition; only onstart sets it again.
    bool canfire_ = true;
    bool canreload_ = true;
    bool isreloading_ = false;
    // Reload progress as a fraction of the clip, which reload multiplies by the clip's length.
    float frame_ = 0;
    float audioTime_ = 0;
    Ref<Tutorialscript> Tutorialscriptref;
    Ref<playercontroller> playerscript;
    // Filled once in onStart; ejectshell draws on it until Bulletshells is full.
    DormantCopies shellReserve_;
};

} // namespace mk
