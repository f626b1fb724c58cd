/*
 * Holds the hit rule that targets share. Initialize puts a target on the level's list and gathers
 * its parent's animator and behaviours; each hit then lowers Maximumshots and plays a sound. At 0
 * the target freezes what was gathered, leaves the list, detaches from its parent and is switched
 * off later. Derived kinds add their own reaction around CheckLifeofobj.
 */
#include "game/targets/AIBasescript.h"

#include <algorithm>

#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "game/targets/Bullethitscript.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"

namespace mk {

namespace {
constexpr std::size_t kHitRoom = 64;
} // namespace

MK_METHODS(AIBasescript, MK_METHOD(AIBasescript, Disableitnow), MK_METHOD(AIBasescript, Disableallcomponents),
           MK_METHOD(AIBasescript, Enableallcomponents))

const char* AIBasescript::effectName(Impacteffect e) {
    switch (e) {
    case Impacteffect::None:
        return "None";
    case Impacteffect::Wood:
        return "Wood";
    case Impacteffect::Metal:
        return "Metal";
    case Impacteffect::Smoke:
        return "Smoke";
    }
    return "None";
}

void AIBasescript::prepare() {
    Allbullethitobjs.reserve(kHitRoom);
}

// Call it once per target: a second call would list the target twice, and Removethisfromlist
// erases just one entry.
void AIBasescript::Initialize() {
    // each hit appends its part (again); room for many shots through every part, so a hit in
    // play allocates nothing
    Allbullethitobjs.reserve(std::max<std::size_t>(kHitRoom, 8 * Allbullethitobjs.size()));
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->AllAIproperties.push_back(this);
    if (Transform* parent = transform()->parent()) {
        if (Animator* a = parent->gameObject()->getComponent<Animator>()) Allanimators.push_back(a);
        for (Behaviour* b : parent->gameObject()->getComponents<Behaviour>())
            Allbehaviourscripts.push_back(b);
    }
    if (AudioSource* src = Currentaudiosource.get()) {
        src->setSpatialBlend(1);
        src->setPlayOnCreate(false);
        src->setDopplerLevel(0);
        src->setMinDistance(5);
        src->setMaxDistance(15);
    }
}

// Freezes animators, listed behaviours with the tweens on their objects, and this component
// itself. Null entries are skipped, so parts destroyed meanwhile do no harm.
void AIBasescript::setFrozen(bool frozen) {
    for (auto& a : Allanimators)
        if (Animator* anim = a.get()) anim->setEnabled(!frozen);
    for (auto& b : Allbehaviourscripts) {
        Behaviour* beh = b.get();
        if (!beh) continue;
        beh->setEnabled(!frozen);
        // every shot freezes the registered targets: walk the tweens without making a list
        beh->gameObject()->forEachComponent<Tween>([frozen](Tween& t) { t.setEnabled(!frozen); });
    }
    setEnabled(!frozen);
}

void AIBasescript::Disableallcomponents() {
    setFrozen(true);
}
void AIBasescript::Enableallcomponents() {
    setFrozen(false);
}

void AIBasescript::CheckLifeofobj() {
    // With Maximumshots at 2, the first hit leaves 1 and picks from Hitsounds; the second leaves 0
    // and destroys the target. The count goes on below 0, so a later hit runs the destroyed branch
    // again.
    --Maximumshots;
    const std::vector<AudioClip>* sounds = &Hitsounds;
    if (Maximumshots <= 0) {
        Disableallcomponents();
        Removethisfromlist();
        for (auto& part : Allbullethitobjs)
            if (Bullethitscript* p = part.get()) p->gameObject()->setTag("Untagged");
        // After this the target has no parent, so an override that needs the parent must fetch it
        // before calling the hit rule. Freezing still reaches the parent's parts, because the
        // lists were filled earlier.
        transform()->detach();
        invoke("Disableitnow", 10.0f);
        sounds = &Damagedsounds;
    }
    AudioSource* src = Currentaudiosource.get();
    if (src && StoreManager::isSoundOn() && !sounds->empty()) {
        src->setClip(
            (*sounds)[static_cast<std::size_t>(Random::look().range(0, static_cast<int>(sounds->size())))]);
        src->play();
    }
}

void AIBasescript::Removethisfromlist() {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return;
    auto& list = ui->AllAIproperties;
    auto it = std::find_if(list.begin(), list.end(),
                           [this](const Ref<AIBasescript>& r) { return r.get() == this; });
    // A target that never registered, or has already left, is not found and the list stays as it
    // is.
    if (it != list.end()) list.erase(it);
}

void AIBasescript::OnBulletHit(int, bool) {
    CheckLifeofobj();
}

void AIBasescript::Disableitnow() {
    gameObject()->setActive(false);
}

void AIBasescript::showDestroyedLook() {
    for (auto& o : Enableobjects)
        if (GameObject* g = o.get()) g->setActive(true);
    for (auto& o : Disableobjets)
        if (GameObject* g = o.get()) g->setActive(false);
}

} // namespace mk
