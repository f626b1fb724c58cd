/*
 * Holds the player's guns and steers the cameras through the intro, play and the hit view.
 * onCreate picks and shows one gun, onStart runs the intro, and Introfinished hands the weapon to
 * the weapon camera and triggers the first reload. From then on touch calls are passed to the
 * selected genericShooter. Showhitcamera interrupts play after a hit, and its routines restore the
 * cameras, targets and static flags that the gun tests before it raises.
 */
#include "game/weapons/playercontroller.h"

#include <string>

#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/CameraControllesAssaults.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/raycastfire.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace mk {

Ref<playercontroller> playercontroller::Obj;
// A negative value means that no gun has been chosen; onCreate then fills in the highest unlocked
// one.
int playercontroller::Gunindexvalue = -1;
bool playercontroller::IsIntrofinished = false;
bool playercontroller::Showinghitcamera = false;
bool playercontroller::Showshotgunview = false;

MK_STATIC_RESET {
    playercontroller::Obj = nullptr;
    playercontroller::Gunindexvalue = -1;
    playercontroller::IsIntrofinished = false;
    playercontroller::Showinghitcamera = false;
    playercontroller::Showshotgunview = false;
}

MK_METHODS(playercontroller, MK_METHOD(playercontroller, Introfinished),
           MK_METHOD(playercontroller, Enablefinalbulletnow), MK_METHOD(playercontroller, Enableanimator),
           MK_METHOD(playercontroller, MouseDownfunc), MK_METHOD(playercontroller, MouseUpfunc),
           MK_METHOD(playercontroller, Resetgunfunc))

namespace {
Animator* animatorOf(const Ref<Transform>& t) {
    return t ? t->gameObject()->getComponent<Animator>() : nullptr;
}
Animator* animatorOf(const Ref<Camera>& c) {
    return c ? c->gameObject()->getComponent<Animator>() : nullptr;
}
} // namespace

int playercontroller::heldGunIndex() {
    return Gunindexvalue < 0 ? StoreManager::Gethighestgununlocked() : Gunindexvalue;
}

// Gives null for an index outside the list, so callers need no range check of their own.
GameObject* playercontroller::selectedEntry() const {
    if (Gunindexvalue < 0 || static_cast<std::size_t>(Gunindexvalue) >= Allguns.size()) return nullptr;
    return Allguns[static_cast<std::size_t>(Gunindexvalue)].get();
}

// The shooter sits on the entry's first child, not on the entry itself, so the order of children
// matters.
genericShooter* playercontroller::selectedGun() const {
    GameObject* gun = selectedEntry();
    if (!gun || gun->transform()->childCount() == 0) return nullptr;
    return gun->transform()->child(0)->gameObject()->getComponent<genericShooter>();
}

void playercontroller::onCreate() {
    Animtimervalue = 5;
    Gunindexvalue = heldGunIndex();
    Obj = this;
    // Every gun goes off before the chosen one goes on, so whatever the scene left active cannot
    // remain visible beside it.
    for (auto& g : Allguns)
        if (GameObject* gun = g.get()) gun->setActive(false);
    // A negative index becomes a huge unsigned number in the cast, so this one test rejects it as
    // well.
    if (static_cast<std::size_t>(Gunindexvalue) < Allguns.size())
        if (GameObject* gun = Allguns[static_cast<std::size_t>(Gunindexvalue)].get()) gun->setActive(true);
    if (static_cast<std::size_t>(Gunindexvalue) < WeaponDamagevalues.size())
        Assignweapondamagevalue = WeaponDamagevalues[static_cast<std::size_t>(Gunindexvalue)];
    if (Camera* cam = Maincam.get()) cam->setFieldOfView(100);
    IsIntrofinished = Showinghitcamera = Showshotgunview = false;
}

void playercontroller::onStart() {
    _UIcontrolref = UIcontrol::Obj;
    if (Animator* intro = animatorOf(Maincam)) {
        // With the 5 set in onCreate the speed is 1 / 10 = 0.1, while Introfinished comes after 5
        // seconds.
        intro->setSpeed(1.0f / (Animtimervalue * 2.0f));
        intro->setTrigger("Introtrigger" + std::to_string(Random::range(1, 4)));
    }
    // The weapon's animator stays off through the intro; Enableanimator turns it on shortly after
    // the weapon has been moved to its new parent.
    if (Animator* weapon = animatorOf(weaponRoot)) weapon->setEnabled(false);
    invoke("Introfinished", Animtimervalue);
    // the gun moves under the weapon camera when the intro ends
    if (weaponRoot && Weaponcam) Weaponcam->transform()->reserveChildren(1);
    // A zero wait runs the normal end of a hit view one frame later: hit camera off, play cameras
    // on, targets released.
    startRoutine(DisableHitcamera(0));
}

void playercontroller::onLateUpdate() {
    if (!IsIntrofinished) {
        if (Camera* cam = Maincam.get(); cam && Lookpos) cam->transform()->lookAt(*Lookpos);
        // Shown after every frame of the intro, so the controls are there from the first frame.
        if (UIcontrol* ui = _UIcontrolref.get())
            if (GameObject* controls = ui->Allcontrols.get()) controls->setActive(true);
    }
    // The hit camera follows the bullet in for half a second, then holds its direction.
    if (Camera* hc = Hitcamera.get(); hc && hc->gameObject()->activeInHierarchy()) {
        timervalue += Time::deltaTime();
        if (timervalue < 0.5f) hc->transform()->lookAt(targetpos);
    }
}

void playercontroller::Introfinished() {
    IsIntrofinished = true;
    // The intro's animator is removed from the main camera, so it can no longer drive it once the
    // player aims.
    if (Animator* intro = animatorOf(Maincam)) gameObject()->world().destroy(intro);
    if (Transform* root = weaponRoot.get(); root && Weaponcam) root->setParent(Weaponcam->transform(), true);
    invoke("Enableanimator", 0.15f);
    if (CameraControllesAssaults* aim = CameraControllesAssaults::myScript.get()) aim->Setintrofinish();
    genericShooter* gun = selectedGun();
    if (Camera* cam = Maincam.get())
        if (raycastfire* resolver = cam->gameObject()->getComponent<raycastfire>())
            if (gun && gun->Scopecamera) resolver->Targetobj = gun->Scopecamera->transform();
    // The reload comes last, after the resolver has its target; it also schedules the first
    // tutorial hint.
    if (gun) gun->Playreloadsound();
}

void playercontroller::Enableanimator() {
    if (Animator* weapon = animatorOf(weaponRoot)) {
        weapon->setEnabled(true);
        weapon->setTrigger("Setdefaultstate");
        weapon->setBool("grounded", true);
    }
}

void playercontroller::Enablefinalbulletnow() {
    // The flag lets the final set be switched on only once, however often this is called.
    if (Finalbulletnow) return;
    if (Transform* cam = mycamera.get())
        if (auto* aim = cam->gameObject()->getComponent<CameraControllesAssaults>()) {
            aim->setEnabled(false);
            aim->Ignorenow = true;
        }
    if (UIcontrol* ui = _UIcontrolref.get())
        if (GameObject* controls = ui->Allcontrols.get()) controls->transform()->setLocalScale(Vec3::zero());
    Finalbulletnow = true;
    if (GameObject* set = Finalset.get()) set->setActive(true);
}

// Touching starts a raise, except during the hit view. Letting go is not blocked, because fire
// lowers a gun that is not ready.
void playercontroller::MouseDownfunc() {
    if (Showinghitcamera) return;
    if (genericShooter* g = selectedGun()) g->onstart();
}

void playercontroller::MouseUpfunc() {
    if (genericShooter* g = selectedGun()) g->fire();
}

void playercontroller::Resetgunfunc() {
    if (genericShooter* g = selectedGun()) g->Resetgun();
}

void playercontroller::Showhitcamera(const RaycastHit& hitobj, bool Shownow) {
    UIcontrol* ui = _UIcontrolref.get();
    if (Shownow) {
        if (ui) ui->DisEngageallAgents();
        if (GameObject* carrier = Hitobjectpos.get()) {
            carrier->transform()->detach();
            if (Camera* hc = Hitcamera.get()) hc->gameObject()->setActive(true);
            if (Transform* struck = hitobj.transform.get()) {
                Vec3 p = struck->position();
                // The carrier goes one unit back along world z from the struck object and up to
                // 1.5 units to either side, so the view differs from hit to hit.
                carrier->transform()->setPosition({p.x + Random::range(-1.5f, 1.5f), p.y, p.z - 1.0f});
            }
        }
        targetpos = hitobj.point;
        Hitcameratarget = hitobj.transform;
        if (Camera* c = Weaponcam.get()) c->setEnabled(false);
        if (Camera* c = Maincam.get()) c->setEnabled(false);
        startRoutine(DisableHitcamera(1.5f));
        Showinghitcamera = true;
    } else {
        startRoutine(DisableHitcameranew(1.0f));
        Showshotgunview = true;
    }
    // Restarting the clock gives each hit its own half second of camera tracking in onLateUpdate.
    timervalue = 0;
    if (ui)
        if (GameObject* cancel = ui->Cancelshootingbutton.get()) cancel->setActive(false);
}

void playercontroller::releaseTargets() {
    // a finished level keeps its targets where the outcome froze them
    if (UIcontrol::Levelfinished) return;
    if (UIcontrol* ui = _UIcontrolref.get()) ui->EnableEngageallAgents();
}

// Ends the hit view in two steps: the cameras and targets come back after the wait, the flag only
// later.
Routine playercontroller::DisableHitcamera(float wait) {
    if (wait > 0)
        co_await waitSeconds(wait);
    else
        co_await nextFrame();
    if (Camera* hc = Hitcamera.get()) hc->gameObject()->setActive(false);
    if (Camera* c = Weaponcam.get()) c->setEnabled(true);
    if (Camera* c = Maincam.get()) c->setEnabled(true);
    releaseTargets();
    // Showinghitcamera outlasts the camera switch by 0.15 s, so after a 1.5 s view new touches and
    // raises stay blocked for about 1.65 s in all.
    co_await waitSeconds(0.15f);
    Showinghitcamera = false;
}

// No camera was switched for this view, so only the targets and the flag need restoring.
Routine playercontroller::DisableHitcameranew(float wait) {
    co_await waitSeconds(wait);
    releaseTargets();
    Showshotgunview = false;
}

} // namespace mk
