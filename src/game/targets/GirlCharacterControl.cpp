/*
 * Runs the hostage around one flag, isdie. Until it is set she takes animation requests, loses
 * lives to hits, walks her patrol in the late update and keeps her hands on two targets while
 * driving. ShowDieAnim turns her into a ragdoll and sets the flag, after which those paths return
 * at once. The late update also controls whether the animator is enabled, freezing her pose while
 * the hit camera shows.
 */
#include "game/targets/GirlCharacterControl.h"

#include <algorithm>

#include "game/session/UIcontrol.h"
#include "game/weapons/BleedBehavior.h"
#include "game/weapons/playercontroller.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace mk {

Ref<GirlCharacterControl> GirlCharacterControl::instance;

MK_STATIC_RESET {
    GirlCharacterControl::instance = nullptr;
}

MK_METHODS(GirlCharacterControl, MK_METHOD(GirlCharacterControl, PlayAnim),
           MK_METHOD(GirlCharacterControl, ApplyDamge), MK_METHOD(GirlCharacterControl, ShowDieAnim),
           MK_METHOD(GirlCharacterControl, ResetAnim), MK_METHOD(GirlCharacterControl, Setvalues),
           MK_METHOD(GirlCharacterControl, onIKPass))

const char* GirlCharacterControl::animationName(GirlAnimation a) {
    // Indexed by the enum's value, so the order here must follow GirlAnimation; a value outside 0
    // to 8 falls back to "idle".
    static const char* const names[] = {"idle", "sneakwalk", "jump",    "sit",  "walk",
                                        "clap", "sandjump",  "victory", "Drive"};
    int i = static_cast<int>(a);
    return i >= 0 && i < 9 ? names[i] : "idle";
}

void GirlCharacterControl::onCreate() {
    // The hostage created last holds the shared reference.
    instance = this;
}

void GirlCharacterControl::Setvalues() {
    // An animator that is already assigned is kept; the search runs only when there is none.
    if (!GirlAnimator) GirlAnimator = getComponentInChildren<Animator>(true);
}

void GirlCharacterControl::PlayAnim(const std::string& AnimType) {
    if (isdie) return;
    Animator* anim = GirlAnimator.get();
    if (AnimType != "victory" && !Isdriving && anim) anim->setTrigger(AnimType);
    // Exactly "victory" fires no trigger above: she leaves the sitting state, root motion takes
    // over and she turns to the player. A longer name containing "victory" does both.
    if (AnimType.find("victory") != std::string::npos && !Isdriving) {
        if (anim) {
            anim->setBool("Issit", false);
            anim->setApplyRootMotion(true);
        }
        if (playercontroller* p = playercontroller::Obj.get())
            transform()->lookAt(p->transform()->position());
    }
    // For a driving hostage "sit" only sets this flag, as the trigger above is held back.
    if (AnimType == "sit" && anim) anim->setBool("Issit", true);
    if (AnimType == "Drive") {
        Isdriving = true;
        if (anim) anim->setTrigger("Drive");
    }
}

void GirlCharacterControl::ApplyDamge() {
    if (isdie) return;
    // With DamageCount 2 the first hit leaves 1 and only makes her cry out; the second leaves 0
    // and goes on to the collapse.
    --DamageCount;
    // the one thing in the game that bleeds: her hit washes the screen red for a moment
    BleedBehavior::BloodAmount = 1;
    // Her cry is heard whatever the sound switch says.
    if (AudioSource* src = Characteraudiosource.get(); src && !Allhurtsounds.empty()) {
        // Set on each hit, so whatever the source was configured with is overwritten.
        src->setSpatialBlend(1);
        src->setMinDistance(5);
        src->setMaxDistance(15);
        src->setClip(Allhurtsounds[static_cast<std::size_t>(
            Random::range(0, static_cast<int>(Allhurtsounds.size())))]);
        src->setLoop(false);
        src->setPlayOnCreate(false);
        src->play();
    }
    if (DamageCount > 0) return;
    ShowDieAnim();
    // Scheduled here and not in ShowDieAnim, so a collapse started by calling that method directly
    // does not fail the level. The isdie check at the top keeps later hits from scheduling it
    // again.
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->invoke("ShowLevelFail", 3.0f);
}

void GirlCharacterControl::ShowDieAnim() {
    if (isdie) return;
    // The animator has to let go of the bones before physics can move them.
    if (Animator* anim = GirlAnimator.get()) anim->setEnabled(false);
    // a ragdoll balanced on straight legs would stay up: the shot knocks her back, the more
    // the higher up, so she topples about her feet and folds as she goes
    const Vec3 back = -transform()->forward();
    const float feet = transform()->position().y;
    for (auto& b : rigidbodies)
        if (Rigidbody* body = b.get()) {
            // Must come before the impulse, because a kinematic body does not respond to forces.
            body->setKinematic(false);
            body->wakeUp();
            // A centre of mass 0.65 above her feet gives 0.65 / 1.3 = 0.5, so the body starts back
            // at 0.8 * 0.5 = 0.4 units/s; multiplying by mass makes that speed the same for light
            // and heavy parts. The cap of 1.2 limits it to 0.96, and parts below her feet get no
            // push.
            const float height = std::clamp((body->worldCenterOfMass().y - feet) / kKnockHeight, 0.0f, 1.2f);
            body->addForce(back * (kKnock * body->mass() * height), ForceMode::Impulse);
        }
    for (auto& c : collidersToEnable)
        if (Collider* col = c.get()) col->setEnabled(true);
    // From here on the late update returns early, which stops it from switching the animator back
    // on over the ragdoll.
    isdie = true;
    for (auto& b : Allbehaviours)
        if (Behaviour* beh = b.get()) beh->setEnabled(false);
}

void GirlCharacterControl::ResetAnim() {
    if (isdie) return;
    if (Animator* anim = GirlAnimator.get()) anim->setTrigger(animationName(CurrentAnim));
}

void GirlCharacterControl::onLateUpdate() {
    if (isdie) return;
    Animator* anim = GirlAnimator.get();
    // The patrol waits too, because this returns before the movement below.
    if (playercontroller::Showinghitcamera) {
        if (anim) anim->setEnabled(false);
        return;
    }
    if (anim && !anim->enabled()) anim->setEnabled(true);
    if (!isMove || points.empty()) return;
    // the patrol may have been swapped for a shorter one since the last step
    if (count_ < 0 || static_cast<std::size_t>(count_) >= points.size()) count_ = 0;
    Transform* next = points[static_cast<std::size_t>(count_)].get();
    if (!next) return;
    Vec3 here = transform()->position();
    // Arrival picks the next point and still moves in the same frame. With three points, index 2
    // wraps to (2 + 1) % 3 = 0.
    if (Vec3::distance(here, next->position()) < 0.1f) {
        count_ = (count_ + 1) % static_cast<int>(points.size());
        next = points[static_cast<std::size_t>(count_)].get();
        if (!next) return;
    }
    const float dt = Time::deltaTime();
    transform()->setPosition(Vec3::moveTowards(here, next->position(), Speed * dt));
    dir_ = next->position() - transform()->position();
    // Too short a direction gives no usable facing, so she keeps her rotation. Otherwise each
    // frame turns her by a share of the remaining angle: 2 * 0.02 = 4% at a 0.02 s frame.
    if (dir_.sqrLength() > 1e-8f)
        transform()->setLocalRotation(
            Quat::slerp(transform()->localRotation(), Quat::lookRotation(dir_), 2 * dt));
}

void GirlCharacterControl::onIKPass() {
    // Needs both entries: index 0 is the right hand and index 1 the left. An entry that is null
    // leaves just that hand alone.
    if (isdie || !Isdriving || Handpositions.size() < 2) return;
    Animator* anim = GirlAnimator.get();
    if (!anim) return;
    const std::pair<IKGoal, std::size_t> hands[] = {{IKGoal::RightHand, 0}, {IKGoal::LeftHand, 1}};
    for (auto [goal, i] : hands)
        if (Transform* t = Handpositions[i].get()) {
            anim->setIKPosition(goal, t->position());
            anim->setIKPositionWeight(goal, 1);
            anim->setIKRotation(goal, t->rotation());
            anim->setIKRotationWeight(goal, 1);
        }
}

} // namespace mk
