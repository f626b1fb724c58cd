#pragma once
#include <string>
#include <vector>

#include "game/weapons/ShellPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec3.h"

namespace mk {

class Animator;
class AudioSource;
class Camera;
class GameObject;
class playercontroller;

/// The automatic rifle: fires while the shoot button (or F) is held, one round per 0.1 s
/// gate of its "AnimCount" state machine, reloads itself from the reserve when the magazine
/// runs dry and zooms while the session's zoom toggle (or Z) is on.
class GenericShooter_Assault : public Behaviour {
    MK_COMPONENT(GenericShooter_Assault, Behaviour)
public:
    /// "AnimCount" values.
    enum AnimState { kIdle = 0, kFiring = 1, kClipOut = 2, kClipIn = 3 };
    static constexpr float kShotGate = 0.1f;
    static constexpr float kReadyAfterShot = 0.2f;
    static constexpr float kClipOutTime = 0.75f;
    static constexpr float kClipInTime = 1;
    static constexpr float kReloadLock = 1.35f;
    static constexpr float kClipHidden = 1.5f;
    static constexpr float kMeshSwitchDelay = 0.05f;

    static Ref<GenericShooter_Assault> myScript;

    Vec3 normalposition{};
    Vec3 aimposition{};
    float aimFOV = 45;
    float normalFOV = 65;
    float weaponnormalFOV = 32;
    float weaponaimFOV = 20;
    /// Units per second toward the rest position (twice that toward the zoom position).
    float speed = 1;
    Ref<Transform> player;
    Ref<Transform> weaponRoot;
    bool twohanded = false;
    Ref<AudioSource> myAudioSource;
    Ref<AudioSource> fireAudioSource;
    AudioClip emptySound, fireSound, readySound, reloadSound;
    /// Magazine size; shrinks to what the reserve can still give.
    int ammoToReload = 20;
    int projectilecount = 1;
    float inaccuracy = 0.02f;
    float force = 500;
    float damage = 50;
    float range = 100;
    float spreadNormal = 0.08f;
    float spreadAim = 0.02f;
    Ref<GameObject> shell;
    Ref<Transform> shellPos;
    float shellejectdelay = 0;
    /// Reserve rounds.
    int ammo = 200;
    /// Rounds in the magazine.
    int currentammo = 20;
    Ref<Transform> muzzle;
    Ref<Transform> clipShell;
    Vec3 retractPos{};
    Ref<Camera> weaponcamera;
    Ref<Transform> rayfirer;
    bool Is_Fire = false;
    bool Is_ReadyShoot = false;
    float DelayForShoot = 0;
    /// Hidden while zoomed.
    std::vector<Ref<GameObject>> GunMesh;
    bool Ignorenow = false;
    std::vector<Ref<GameObject>> Bulletshells;
    Ref<Camera> Cam;
    bool Is_ReadyToFire = false;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void onstart();
    void fire();
    void reload();
    void CheckFire(bool b);
    void OnShoot();
    void doRetract();
    void doNormal();
    void ReloadClip();
    void AnimExit();
    void MakeReady();
    /// The magazine and reserve it started the level with, loaded again (the add-bullets video).
    void refill();

    int animCount() const { return animCount_; }
    bool reloading() const { return isreloading; }
    bool canFireNow() const { return canfire; }
    /// Rounds handed to the shot resolver so far.
    int shotsFired() const { return shotsFired_; }

private:
    /// The gun meshes follow the zoom 0.05 s behind it.
    void CamSwitching(bool Is_CamState);
    Routine ejectshell(float waitTime);
    Routine deactivateShell(float waitTime);
    Routine setreload(float waitTime);
    void setAnimCount(int value);
    Animator* animator() const;
    void moveModelTowards(Vec3 goal, float maxStep);

    float nextField = 65;
    float weaponnextfield = 32;
    bool canaim = true;
    bool retract = false;
    bool canfire = true;
    bool canreload = true;
    bool isreloading = false;
    float audioTime = 0;
    int animCount_ = kIdle;
    int shotsFired_ = 0;
    int startMagazine_ = 0;
    int startReserve_ = 0;
    double lastShotAt_ = 0;
    bool meshesShown_ = true;
    bool meshWanted_ = true;
    double meshWantedSince_ = 0;
    Ref<playercontroller> playerscript;
    DormantCopies shellReserve_;
};

} // namespace mk
