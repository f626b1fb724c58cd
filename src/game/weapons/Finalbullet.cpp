/*
 * Flies one last bullet under its own follow camera. Enabling it blanks the main and weapon
 * cameras, fixes the distance that caps the speed and schedules Enablemovenow; after that the
 * fixed steps drive the bullet and look for a hit. A ray ahead and the trigger callback both lead
 * to strike, and Lookcharacternow lets only the first of them through.
 */
#include "game/weapons/Finalbullet.h"

#include "game/weapons/Poolmanager.h"
#include "game/weapons/playercontroller.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace mk {

Vec3 Finalbullet::Finalcharacterpos{};

MK_STATIC_RESET {
    Finalbullet::Finalcharacterpos = {};
}

MK_METHODS(Finalbullet, MK_METHOD(Finalbullet, Enablemovenow), MK_METHOD(Finalbullet, Enabletimescalenow),
           MK_METHOD(Finalbullet, Enablefinalbullet))

void Finalbullet::Enabletimescalenow() {
    Time::setTimeScale(1);
}

void Finalbullet::onEnable() {
    if (Camera* c = Maincamera.get()) c->setCullingMask(LayerMask::nothing());
    if (Camera* c = Weaponcamera.get()) c->setCullingMask(LayerMask::nothing());
    for (auto& w : Allweapons)
        if (GameObject* g = w.get()) g->setActive(false);
    if (!Allweapons.empty())
        if (GameObject* first = Allweapons.front().get()) first->setActive(true);
    if (!Allanimators.empty())
        if (Animator* a = Allanimators.front().get()) a->transform()->setLocalScale(Vec3::zero());
    if (Camera* c = Followcamera.get()) c->setFieldOfView(15);
    if (Rigidbody* b = Bulletobj.get()) b->setKinematic(false);
    invoke("Enablemovenow", 0.15f);
    // The distance is measured once, here, so a later change of Finalcharacterpos does not move
    // the speed cap. Without a rig the previous value stays.
    if (playercontroller* rig = playercontroller::Obj.get())
        distance_ = Vec3::distance(rig->transform()->position(), Finalcharacterpos);
    if (AudioSource* src = Source.get(); src && !Clips.empty()) src->playOneShot(Clips[0]);
}

void Finalbullet::onFixedStep() {
    if (!Movenow) return;
    if (Rigidbody* b = Bulletobj.get()) b->setVelocity(transform()->forward() * speed_);
    // The cap is half the measured distance: for 40 units the speed climbs from 0.5 to 20 in 39
    // steps. The velocity was set above, so a raise takes effect in the next step.
    speed_ = math::clamp(speed_ + 0.5f, 0.5f, distance_ * 0.5f);
    // Widening from 15 to 80 by 0.5 takes 130 fixed steps.
    if (Camera* c = Followcamera.get()) c->setFieldOfView(math::clamp(c->fieldOfView() + 0.5f, 15.0f, 80.0f));
    if (Transform* spin = Bullettransform.get()) spin->rotate({0, 0, 50});
    // The ray looks half a unit ahead of this object, so a surface can be struck before the
    // colliders touch.
    if (Physics::raycast(transform()->position(), transform()->forward(), hit, 0.5f) && !Lookcharacternow)
        strike(hit.transform ? hit.transform->gameObject() : nullptr);
}

void Finalbullet::onTriggerEnter(Collider& other) {
    if (!Lookcharacternow) strike(other.gameObject());
}

void Finalbullet::strike(GameObject* what) {
    if (Rigidbody* b = Bulletobj.get()) b->setKinematic(true);
    Lookcharacternow = true;
    Characterobj = what;
    // Only the visible bullet is switched off; the body stays, now kinematic, and the follow
    // camera goes on looking at it.
    if (Transform* spin = Bullettransform.get()) spin->gameObject()->setActive(false);
    if (Poolmanager::Obj && Source && Clips.size() > 1) Source->playOneShot(Clips[1]);
}

void Finalbullet::onLateUpdate() {
    if (Camera* c = Followcamera.get(); c && Bulletobj)
        c->transform()->lookAt(Bulletobj->transform()->position());
}

} // namespace mk
