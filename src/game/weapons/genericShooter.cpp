/*
 * Runs one gun as a small state machine driven by flags. onstart begins a raise, onUpdate moves
 * the holder and counts up to readiness, and fire either shoots or, when called too early, lowers
 * the gun again through Resetgun. A shot schedules its own Resetgun, OnShoot and case ejection,
 * while reload starts two routines that hold the gun back and bring the clip object into view
 * again. The static Readytoshootnow links the raise to the shot, and the tutorial's step count can
 * block or advance several of these calls.
 */
#include "game/weapons/genericShooter.h"

#include "game/session/LevelTarget.h"
#include "game/session/StoreManager.h"
#include "game/session/Tutorialscript.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/BulletDummy.h"
#include "game/weapons/GunSound.h"
#include "game/weapons/ShellPool.h"
#include "game/weapons/playercontroller.h"
#include "game/weapons/raycastfire.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace mk {

Ref<genericShooter> genericShooter::myScript;
bool genericShooter::Readytoshootnow = false;

MK_STATIC_RESET {
    genericShooter::myScript = nullptr;
    genericShooter::Readytoshootnow = false;
}

// OnShoot, Resetgun and ShowHelp are also invoked by string in this file, so renaming one means
// changing its string too, which the compiler does not check.
MK_METHODS(genericShooter, MK_METHOD(genericShooter, onstart), MK_METHOD(genericShooter, fire),
           MK_METHOD(genericShooter, Resetgun), MK_METHOD(genericShooter, reload),
           MK_METHOD(genericShooter, Playreloadsound), MK_METHOD(genericShooter, ShowHelp),
           MK_METHOD(genericShooter, CheckFire), MK_METHOD(genericShooter, OnShoot),
           MK_METHOD(genericShooter, doRetract), MK_METHOD(genericShooter, doNormal))

ClipPlayer* genericShooter::clips() const {
    return getComponent<ClipPlayer>();
}

bool genericShooter::soundAllowed() const {
    return StoreManager::isSoundOn() && !UIcontrol::Levelfinished;
}

void genericShooter::onCreate() {
    myScript = this;
    Readytoshootnow = false;
}

void genericShooter::onStart() {
    ShellPool::fill(gameObject()->world(), shell.get(), Bulletshells, shellReserve_);
    // made and dropped unstarted: the frames' sizes are stocked before the first shot needs them
    { const Routine warm[] = {ejectshell(0), deactivateShell(0), setreload(0)}; }
    if (ClipPlayer* c = clips()) c->stop();
    // The level's bullet budget replaces the field's default; without a LevelTarget the gun starts
    // empty.
    currentammo = LevelTarget::instance ? LevelTarget::instance->NumberOfBullets : 0;
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->CheckAmmoCount(currentammo, 0);
    Initialammo = currentammo;
    setActive(muzzle, false);
    if (Transform* p = player.get()) playerscript = p->gameObject()->getComponent<playercontroller>();
    setActive(Blackpatch, false);
    if (GameObject* holder = Parentobj.get()) {
        Initalparentobjpos = holder->transform()->localPosition();
        Initialparentrot = holder->transform()->localRotation();
    }
    // The rig's camera replaces any camera set on this gun, and this has to happen before the
    // masks below are applied.
    if (playercontroller* rig = playerscript.get()) Maincam = rig->Maincam;
    Camera* mainCamera = Maincam.get();
    Camera* weaponCamera = weaponcamera.get();
    if (Currentguntype == Guntype::Assaultype) {
        if (mainCamera) mainCamera->setCullingMask(Assaultmaincamlayer);
        if (weaponCamera) {
            weaponCamera->setCullingMask(Assaultweaponcamlayer);
            // Clearing depth only keeps the main camera's picture, so the gun is drawn on top of
            // it.
            weaponCamera->setClearFlags(Camera::ClearFlags::DepthOnly);
            Scopecamera = weaponCamera->gameObject();
        }
    } else {
        if (mainCamera) mainCamera->setCullingMask(SniperMaincameralayer);
        // The other gun type gives the weapon camera Nothinglayer and puts the aiming field of
        // view on the scope's camera instead.
        if (weaponCamera) weaponCamera->setCullingMask(Nothinglayer);
        if (GameObject* scope = Scopecamera.get())
            if (Camera* sc = scope->getComponent<Camera>()) sc->setFieldOfView(weaponaimFOV);
    }
    raycastfire::Showhitcamerastats = Currentgunhitstats == Showhitanim::Showhitcamera;
    // The bullet's box takes this gun's own size, reached through the resolver on the main camera;
    // a missing link in the chain leaves the box as it was.
    if (mainCamera)
        if (raycastfire* resolver = mainCamera->getComponent<raycastfire>())
            if (BulletDummy* bullet = resolver->_bulletdummref.get())
                if (BoxCollider* box = bullet->getComponent<BoxCollider>()) box->setSize(Bulletrange);
    if (UIcontrol* ui = UIcontrol::Obj.get())
        if (Image* cross = ui->Crosshair.get()) cross->setSprite(Crosshairimg);
    if (AudioSource* src = fireAudioSource.get()) {
        src->setSpatialBlend(1);
        src->setVolume(0.25f);
        src->setMinDistance(3);
        src->setMaxDistance(5);
        src->setDopplerLevel(0);
    }
    Tutorialscriptref = Tutorialscript::Obj;
}

void genericShooter::onUpdate() {
    if (Ignorenow) return;
    const float dt = Time::deltaTime();
    AudioSource* audio = myAudioSource.get();
    // The sound position and reload progress are sampled every update because reload uses them to
    // carry on from that point.
    audioTime_ = audio ? audio->time() : 0.0f;
    ClipPlayer* player_ = clips();
    const ClipState* reloadState = player_ ? player_->state(reloadAnim) : nullptr;
    frame_ = reloadState ? reloadState->normalizedTime() : 0.0f;

    Transform* model = transform();
    if (retract_) {
        canfire_ = false;
        model->setLocalPosition(Vec3::moveTowards(model->localPosition(), retractPos, 5 * dt));
    }
    // This also runs while retracted: 5 units per second out against `speed` back, so at the
    // default speed of 1 the model still moves out.
    model->setLocalPosition(Vec3::moveTowards(model->localPosition(), normalposition, speed * dt));

    if (currentammo <= 0) {
        canfire_ = false;
        canreload_ = false;
        // The empty click ignores the sound switch.
        if (Input::getButtonDown("Fire1") && audio) audio->playOneShot(emptySound);
    } else {
        canreload_ = true;
    }
    if ((Input::getKey(Key::F) || UIcontrol::Enableshoot) && canfire_ && !isreloading_) fire();
    // Held fire repeats only after OnShoot has set Is_ReadyShoot, which each shot clears for
    // DelayForShoot seconds.
    if (Is_Fire && Is_ReadyShoot) fire();

    GameObject* holder = Parentobj.get();
    // A raise goes on only with ammunition left, no reload running and neither hit view showing;
    // otherwise the ready timer stands still.
    if (currentammo >= 1 && !isreloading_ && !playercontroller::Showinghitcamera &&
        !playercontroller::Showshotgunview && Loadgunnow) {
        if (holder) {
            Transform* h = holder->transform();
            // Each frame covers a share of the remaining distance, so the gun eases in: a 0.02 s
            // frame moves it 8% of the way.
            h->setLocalPosition(Vec3::lerp(h->localPosition(), ParentAimposition, 4 * dt));
            h->setLocalRotation(Quat::slerp(h->localRotation(), Quat::euler(Aimrotation), 4 * dt));
        }
        Readyshoottimervalue += dt;
        // Testing the flag as well makes this block run once per raise, although the timer keeps
        // counting.
        if (Readyshoottimervalue >= kReadyTime && !Readytoshootnow) {
            Readytoshootnow = true;
            if (Currentguntype == Guntype::Snipertype)
                setActive(Blackpatch, true);
            else if (playerscript && playerscript->_UIcontrolref)
                if (Image* cross = playerscript->_UIcontrolref->Crosshair.get())
                    cross->gameObject()->setActive(true);
            if (UIcontrol* ui = UIcontrol::Obj.get()) setActive(ui->Cancelshootingbutton, true);
            if (Tutorialscript* tut = Tutorialscriptref.get(); tut && tut->count == 1) {
                tut->count = 2;
                tut->Showhelp(1);
            }
        }
    }
    // Lowering runs at twice the raising rate and goes on until the next onstart clears the flag,
    // so the two moves do not pull against each other.
    if (Resetgunnow) {
        if (holder) {
            Transform* h = holder->transform();
            h->setLocalPosition(Vec3::lerp(h->localPosition(), Initalparentobjpos, 8 * dt));
            h->setLocalRotation(Quat::slerp(h->localRotation(), Initialparentrot, 8 * dt));
        }
        if (Blackpatch && Blackpatch->activeSelf()) Blackpatch->setActive(false);
    }
    // The zoom waits for the intro to end, so it leaves the field of view that the rig sets for
    // the intro alone until then.
    if (Currentguntype == Guntype::Assaultype && playercontroller::IsIntrofinished)
        if (Camera* cam = Maincam.get())
            cam->setFieldOfView(math::lerp(cam->fieldOfView(), Loadgunnow ? weaponaimFOV : 60.0f, 2 * dt));
}

// Begins a raise, and is a different method from the lifecycle onStart. It is refused at tutorial
// step 0, during a reload and while paused, and a refused call changes nothing.
void genericShooter::onstart() {
    Tutorialscript* tut = Tutorialscriptref.get();
    if ((tut && tut->count == 0) || isreloading_ || UIcontrol::isGamePaused) return;
    if (AudioSource* a = myAudioSource.get()) a->stop();
    retract_ = false;
    if (Transform* root = weaponRoot.get())
        if (Animator* anim = root->gameObject()->getComponent<Animator>())
            anim->setBool("twohanded", twohanded);
    // The resolver takes this gun's settings at each raise, before any shot that follows from it.
    if (Transform* rf = rayfirer.get())
        if (raycastfire* resolver = rf->gameObject()->getComponent<raycastfire>())
            resolver->takeSettingsOf(*this);
    if (ClipPlayer* c = clips()) c->stop();
    setActive(clipShell, true);
    if (soundAllowed()) GunSound::play(myAudioSource.get(), currentammo <= 0 ? emptySound : readySound, 1, 0);
    if (ClipPlayer* c = clips()) c->play(readyAnim);
    canfire_ = true;
    Resetgunnow = false;
    Loadgunnow = true;
    setActive(Blackpatch, false);
}

void genericShooter::fire() {
    Tutorialscript* tut = Tutorialscriptref.get();
    if (tut && tut->count == 0) return;
    // Letting go before the gun is ready spends no bullet: it lowers the gun and resets the timer.
    if (!Readytoshootnow) {
        Resetgun();
        return;
    }
    ClipPlayer* c = clips();
    // While a clip is still playing no shot is made, but the ammo display and the tutorial step
    // below are still updated.
    if (!c || !c->isPlaying()) {
        Is_ReadyShoot = false;
        invoke("OnShoot", DelayForShoot);
        if (Transform* m = muzzle.get(); m && !m->gameObject()->activeSelf())
            m->gameObject()->setActive(true);
        if (Transform* rf = rayfirer.get())
            if (raycastfire* resolver = rf->gameObject()->getComponent<raycastfire>())
                resolver->gameObject()->sendMessage("fire");
        if (soundAllowed())
            if (AudioSource* src = fireAudioSource.get()) {
                src->setPitch(0.98f + 0.1f * Random::look().value());
                src->setClip(fireSound);
                src->play();
            }
        if (c) {
            if (ClipState* s = c->state(fireAnim)) s->setSpeed(fireAnimSpeed);
            c->play(fireAnim);
        }
        // One call costs one round, whatever projectilecount says.
        --currentammo;
        startRoutine(ejectshell(shellejectdelay));
        if (currentammo <= 0) Is_Fire = false;
        // Clearing Loadgunnow stops the raise at once, while Readytoshootnow stays set until
        // Resetgun runs a quarter of a second later.
        invoke("Resetgun", 0.25f);
        Loadgunnow = false;
        setActive(Blackpatch, false);
        if (playerscript && playerscript->_UIcontrolref)
            if (Image* cross = playerscript->_UIcontrolref->Crosshair.get())
                cross->gameObject()->setActive(false);
    }
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->CheckAmmoCount(currentammo, 0);
    if (tut && tut->count == 3) {
        tut->count = 4;
        tut->invoke("Showcancelshoot", 2.0f);
        tut->Hideall();
    }
}

// Ends a raise or a shot. It does nothing during a reload, so the reload clip is not replaced by
// the idle one.
void genericShooter::Resetgun() {
    if (isreloading_) return;
    Resetgunnow = true;
    Readytoshootnow = false;
    Loadgunnow = false;
    // The next raise must count the whole kReadyTime again.
    Readyshoottimervalue = 0;
    if (ClipPlayer* c = clips()) c->play("Gun1_Idle");
    setActive(Blackpatch, false);
    if (UIcontrol* ui = UIcontrol::Obj.get()) setActive(ui->Cancelshootingbutton, false);
}

// Resumes from the progress sampled in onUpdate. With a 2 s clip at 0.25, 0.5 s counts as played:
// the reload ends after 1.5 s and the clip object returns after 0.5 s, at the halfway mark.
// Without a reload state the length is 0 and both routines end on the next frame.
void genericShooter::reload() {
    ClipPlayer* c = clips();
    ClipState* state = c ? c->state(reloadAnim) : nullptr;
    const float length = state ? state->length() : 0.0f;
    const float played = length * frame_;
    startRoutine(setreload(length - played));
    startRoutine(deactivateShell(length * 0.5f - played));
    if (soundAllowed()) GunSound::play(myAudioSource.get(), reloadSound, 1, audioTime_);
    // The animation must start at the point from which the two waits were worked out.
    if (state) state->setTime(played);
    if (c) c->play(reloadAnim);
    setActive(Blackpatch, false);
}

void genericShooter::Playreloadsound() {
    reload();
    if (Tutorialscript* tut = Tutorialscriptref.get(); tut && tut->count == 0) invoke("ShowHelp", 2.0f);
}

void genericShooter::ShowHelp() {
    // The step is tested again because it may have moved on during the two seconds since
    // Playreloadsound.
    if (Tutorialscript* tut = Tutorialscriptref.get(); tut && tut->count == 0) {
        tut->count = 1;
        tut->Showhelp(0);
    }
}

void genericShooter::CheckFire(bool Is_FireInput) {
    if (canfire_ && !isreloading_) Is_Fire = Is_FireInput;
}

void genericShooter::OnShoot() {
    Is_ReadyShoot = true;
}
void genericShooter::doRetract() {
    retract_ = true;
}
void genericShooter::doNormal() {
    retract_ = false;
    // onstart clears retract_ too, but it can return early, so the flag is cleared before the
    // call.
    onstart();
}

// The template and the ejection point are read after the wait, so the case leaves from where the
// gun is by then.
Routine genericShooter::ejectshell(float waitTime) {
    co_await waitSeconds(waitTime);
    ShellPool::eject(gameObject()->world(), Bulletshells, shell.get(), shellPos.get(), shellReserve_);
}

Routine genericShooter::deactivateShell(float waitTime) {
    setActive(clipShell, false);
    // Past the halfway mark the wait is negative; the clip object then comes back on the next
    // frame.
    if (waitTime > 0)
        co_await waitSeconds(waitTime);
    else
        co_await nextFrame();
    setActive(clipShell, true);
}

Routine genericShooter::setreload(float waitTime) {
    canaim_ = false;
    // While this is set, onstart, CheckFire, Resetgun and the raise in onUpdate all hold back.
    isreloading_ = true;
    if (waitTime > 0)
        co_await waitSeconds(waitTime);
    else
        co_await nextFrame();
    isreloading_ = false;
    canaim_ = true;
    setActive(Blackpatch, false);
}

} // namespace mk
