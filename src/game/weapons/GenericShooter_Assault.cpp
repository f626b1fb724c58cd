/*
 * Runs an automatic gun from a per-frame update, with the animation count doubling as the lock
 * between shots. onStart records the starting ammunition and calls onstart, which readies the gun
 * and also runs again after a retraction. Each frame onUpdate eases the view and model toward the
 * zoomed or resting pose, reloads an empty magazine, reopens the gate after a shot and then calls
 * fire if the trigger is held. fire and reload change the round counts at once, while delayed
 * calls and routines bring the animation, clip and locks along afterwards.
 */
#include "game/weapons/GenericShooter_Assault.h"

#include <algorithm>

#include "game/session/UIcontrol.h"
#include "game/weapons/GunSound.h"
#include "game/weapons/ShellPool.h"
#include "game/weapons/playercontroller.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weaponSway.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace mk {

Ref<GenericShooter_Assault> GenericShooter_Assault::myScript;

MK_STATIC_RESET {
    GenericShooter_Assault::myScript = nullptr;
}

MK_METHODS(GenericShooter_Assault, MK_METHOD(GenericShooter_Assault, onstart),
           MK_METHOD(GenericShooter_Assault, fire), MK_METHOD(GenericShooter_Assault, reload),
           MK_METHOD(GenericShooter_Assault, CheckFire), MK_METHOD(GenericShooter_Assault, OnShoot),
           MK_METHOD(GenericShooter_Assault, doRetract), MK_METHOD(GenericShooter_Assault, doNormal),
           MK_METHOD(GenericShooter_Assault, ReloadClip), MK_METHOD(GenericShooter_Assault, AnimExit),
           MK_METHOD(GenericShooter_Assault, MakeReady))

Animator* GenericShooter_Assault::animator() const {
    return getComponent<Animator>();
}

// The gate is kept here as well as on the animator, so a gun without one still fires at
// the proper rate instead of every frame.
void GenericShooter_Assault::setAnimCount(int value) {
    animCount_ = value;
    if (Animator* a = animator(); a && a->hasParameter("AnimCount")) a->setInteger("AnimCount", value);
}

void GenericShooter_Assault::onCreate() {
    myScript = this;
}

void GenericShooter_Assault::onStart() {
    // These are taken before any reload, since reload lowers both the reserve and the magazine
    // size; refill needs the original amounts. A gun loaded with 30 rounds and a magazine size of
    // 20 records 30.
    startMagazine_ = std::max(currentammo, ammoToReload);
    startReserve_ = ammo;
    ShellPool::fill(gameObject()->world(), shell.get(), Bulletshells, shellReserve_);
    // made and dropped unstarted: the frames' sizes are stocked before the first shot needs them
    { const Routine warm[] = {ejectshell(0), deactivateShell(0), setreload(0)}; }
    nextField = normalFOV;
    weaponnextfield = weaponnormalFOV;
    setAnimCount(kIdle);
    onstart();
    Is_ReadyToFire = true;
    setActive(muzzle, false);
    if (Transform* p = player.get()) playerscript = p->gameObject()->getComponent<playercontroller>();
}

void GenericShooter_Assault::onstart() {
    if (AudioSource* s = myAudioSource.get()) s->stop();
    if (AudioSource* s = fireAudioSource.get()) s->stop();
    retract = false;
    if (Transform* root = weaponRoot.get())
        if (Animator* a = root->gameObject()->getComponent<Animator>(); a && a->hasParameter("twohanded"))
            a->setBool("twohanded", twohanded);
    // The shot resolver gets this gun's settings on each readying, so they are in place before
    // fire sends it a message.
    if (Transform* r = rayfirer.get())
        if (raycastfire* resolver = r->gameObject()->getComponent<raycastfire>())
            resolver->takeSettingsOf(*this);
    setAnimCount(kIdle);
    if (isreloading) {
        reload();
        return;
    }
    setActive(clipShell, true);
    // this gun's sounds do not ask the sound setting
    GunSound::play(myAudioSource.get(), readySound, 1, 0);
    canfire = true;
}

void GenericShooter_Assault::moveModelTowards(Vec3 goal, float maxStep) {
    transform()->setLocalPosition(Vec3::moveTowards(transform()->localPosition(), goal, maxStep));
}

void GenericShooter_Assault::onUpdate() {
    if (Ignorenow) return;
    const float dt = Time::deltaTime();
    if (AudioSource* s = myAudioSource.get()) audioTime = s->time();
    // The easing closes a fraction of 5 * dt of the remaining gap: at dt 0.02 a move from 65
    // toward 45 reaches 63 after one frame. The goal is the one chosen in the previous frame, as
    // it is updated further down.
    if (Camera* c = Cam.get()) c->setFieldOfView(math::lerp(c->fieldOfView(), nextField, 5 * dt));
    if (Camera* c = weaponcamera.get())
        c->setFieldOfView(math::lerp(c->fieldOfView(), weaponnextfield, 5 * dt));
    if (retract) {
        canfire = false;
        moveModelTowards(retractPos, 5 * dt); // the fields of view are set below for every frame
    }
    // canaim is false during the reload lock, so the gun leaves the zoom then and returns to it
    // afterwards if the toggle is still on.
    const bool zoomed = (Input::getKey(Key::Z) || UIcontrol::Enablezoom) && canaim;
    inaccuracy = zoomed ? spreadAim : spreadNormal;
    if (weaponSway* sway = getComponent<weaponSway>()) sway->doaim = zoomed;
    moveModelTowards(zoomed ? aimposition : normalposition, zoomed ? speed * dt * 2 : speed * dt);
    CamSwitching(!zoomed);
    weaponnextfield = zoomed ? weaponaimFOV : weaponnormalFOV;
    nextField = zoomed ? aimFOV : normalFOV;
    if (playercontroller* p = playerscript.get()) p->canrun = !zoomed;

    // reload fills currentammo immediately, so this branch does not start a second reload in the
    // next frame. With the reserve empty too, firing is barred and the trigger only plays the
    // empty sound.
    if (currentammo <= 0) {
        if (ammo > 0) {
            reload();
        } else {
            canfire = canreload = false;
            if (Input::getButtonDown("Fire1")) GunSound::play(myAudioSource.get(), emptySound, 1, 0);
        }
    } else {
        canreload = true;
    }
    // The gate of a shot opens 0.1 s after it, on the first frame at or past that time; the
    // delayed call alone would land after this frame's update and cost a frame every round.
    if (animCount_ == kFiring && Time::time() - lastShotAt_ >= kShotGate - 1e-4) {
        // The call scheduled by fire is dropped, because it could otherwise land during the next
        // round and open that round's gate too early.
        cancelInvoke("AnimExit");
        AnimExit();
    }
    if ((Input::getKey(Key::F) || UIcontrol::Enableshoot) && canfire && !isreloading) fire();
    // If the line above has just fired, this call does nothing: Is_ReadyShoot was cleared and the
    // animation count is no longer idle.
    if (Is_Fire && Is_ReadyShoot) fire();
}

void GenericShooter_Assault::CamSwitching(bool Is_CamState) {
    const double now = Time::time();
    // Each change of wish restarts the wait, so a zoom tapped on at 1.00 s and off at 1.03 s never
    // touches the meshes.
    if (Is_CamState != meshWanted_) {
        meshWanted_ = Is_CamState;
        meshWantedSince_ = now;
    }
    if (meshesShown_ == meshWanted_ || now - meshWantedSince_ < kMeshSwitchDelay - 1e-4) return;
    meshesShown_ = meshWanted_;
    for (auto& m : GunMesh)
        if (GameObject* g = m.get())
            if (MeshRenderer* r = g->getComponent<MeshRenderer>()) r->setEnabled(meshesShown_);
}

void GenericShooter_Assault::fire() {
    // Only the idle state lets a shot through, which limits the rate and also blocks firing while
    // the clip is out or going in.
    if (animCount_ != kIdle) return;
    Is_ReadyToFire = false;
    Is_ReadyShoot = false;
    invoke("OnShoot", DelayForShoot);
    if (Transform* m = muzzle.get(); m && !m->gameObject()->activeSelf()) m->gameObject()->setActive(true);
    if (Transform* r = rayfirer.get()) r->gameObject()->sendMessage("fire");
    ++shotsFired_;
    if (AudioSource* s = fireAudioSource.get()) {
        s->setClip(fireSound);
        // The pitch varies slightly from round to round; a draw of 0.5 gives 1.03.
        s->setPitch(0.98f + 0.1f * Random::look().value());
        s->play();
    }
    setAnimCount(kFiring);
    lastShotAt_ = Time::time();
    --currentammo;
    startRoutine(ejectshell(shellejectdelay));
    if (currentammo <= 0) {
        Is_Fire = false;
        // The reload may refill the magazine, so both counts are tested again afterwards. With 15
        // rounds in reserve and a magazine size of 20, currentammo becomes 15 and the level goes
        // on; with none in reserve, both are 0 and the session is told.
        reload();
        // The last round is gone: the level ends as a sniper's does after its last bullet.
        if (ammo <= 0 && currentammo <= 0)
            if (UIcontrol* ui = UIcontrol::Obj.get()) ui->CheckAmmoCount(0, 0);
    } else {
        invoke("AnimExit", kShotGate);
        invoke("MakeReady", kReadyAfterShot);
    }
}

void GenericShooter_Assault::reload() {
    // A short reserve gives a partial magazine: size 20 with 8 rounds left loads 8, leaves 0 in
    // reserve and lowers the size to 8 until refill restores it.
    const int n = std::min(ammoToReload, ammo);
    if (n <= 0) {
        // a magazine of no rounds would start a reload every frame
        if (ammoToReload <= 0) Log::warn("GenericShooter_Assault: a magazine size of 0 cannot reload");
        return;
    }
    // The lock lasts 1.35 s, but the animation count returns to idle only after 0.75 + 1 = 1.75 s,
    // so the count is what normally holds back the next shot.
    startRoutine(setreload(kReloadLock));
    startRoutine(deactivateShell(kClipHidden));
    GunSound::play(myAudioSource.get(), reloadSound, 1, audioTime);
    setAnimCount(kClipOut);
    invoke("ReloadClip", kClipOutTime);
    // rounds left in the magazine are not handed back to the reserve
    ammoToReload = n;
    ammo -= n;
    currentammo = n;
}

void GenericShooter_Assault::ReloadClip() {
    setAnimCount(kClipIn);
    invoke("AnimExit", kClipInTime);
    invoke("MakeReady", kClipInTime);
}

void GenericShooter_Assault::AnimExit() {
    setAnimCount(kIdle);
}

void GenericShooter_Assault::MakeReady() {
    Is_ReadyToFire = true;
}

void GenericShooter_Assault::refill() {
    // the reload below takes its magazine out of the reserve, as the level's start had it
    ammoToReload = startMagazine_;
    // With a start of 20 loaded and 200 in reserve this sets 220, and the reload leaves 20 and 200
    // again. Rounds still in the magazine are discarded first.
    ammo = startReserve_ + startMagazine_;
    currentammo = 0;
    canfire = canreload = true;
    reload();
}

void GenericShooter_Assault::OnShoot() {
    Is_ReadyShoot = true;
}

void GenericShooter_Assault::CheckFire(bool b) {
    if (canfire && !isreloading) Is_Fire = b;
}

void GenericShooter_Assault::doRetract() {
    // While this is set, onUpdate clears canfire every frame and pulls the model back; onstart,
    // reached through doNormal, lifts it.
    retract = true;
}

void GenericShooter_Assault::doNormal() {
    retract = false;
    onstart();
}

Routine GenericShooter_Assault::ejectshell(float waitTime) {
    // A delay of 0 skips the wait, so the shell leaves without an extra suspension.
    if (waitTime > 0) co_await waitSeconds(waitTime);
    ShellPool::eject(gameObject()->world(), Bulletshells, shell.get(), shellPos.get(), shellReserve_);
}

Routine GenericShooter_Assault::deactivateShell(float waitTime) {
    setActive(clipShell, false);
    co_await waitSeconds(waitTime);
    setActive(clipShell, true);
}

Routine GenericShooter_Assault::setreload(float waitTime) {
    // Aiming and the reload flag change together, so the zoom and the held trigger are released at
    // the same moment.
    canaim = false;
    isreloading = true;
    co_await waitSeconds(waitTime);
    isreloading = false;
    canaim = true;
}

} // namespace mk
