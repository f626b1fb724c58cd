/*
 * Spawns the character beside this object, under the same parent, and configures her
 * GirlCharacterControl within onCreate. A missing template or control ends the setup early, in the
 * second case with the character still spawned.
 */
#include "game/targets/CreateGirlCharacter.h"

#include <string>

#include "game/targets/GirlCharacterControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

namespace mk {

MK_METHODS(CreateGirlCharacter)

const char* CreateGirlCharacter::animationName(GirlAnimation a) {
    // The order has to follow the enum; a value outside 0 to 6 reads as idle.
    static const char* const names[] = {"idle", "sneakwalk", "jump", "sit", "walk", "sandjump", "Drive"};
    const int i = static_cast<int>(a);
    return i >= 0 && i < 7 ? names[i] : "idle";
}

std::string CreateGirlCharacter::resourcePath(int index) {
    return "Allobjects/GirlCharacter" + std::to_string(index);
}

namespace {
// The control's own list numbers the same animations differently; ResetAnim should return
// to the one she was spawned with.
GirlCharacterControl::GirlAnimation controlAnimation(CreateGirlCharacter::GirlAnimation a) {
    // The name is the link between the two enums: Drive is 6 here and 8 in the control, sandjump 5
    // and 6.
    const std::string name = CreateGirlCharacter::animationName(a);
    for (int i = 0; i <= static_cast<int>(GirlCharacterControl::GirlAnimation::Drive); ++i) {
        const auto c = static_cast<GirlCharacterControl::GirlAnimation>(i);
        if (name == GirlCharacterControl::animationName(c)) return c;
    }
    return GirlCharacterControl::GirlAnimation::idle;
}
} // namespace

void CreateGirlCharacter::onCreate() {
    const std::string path = resourcePath(Characterindexvalue);
    const GameObject* tpl = Program::current().resources().load(path);
    if (!tpl) {
        Log::error("CreateGirlCharacter: no character at " + path + "; the level has no hostage");
        return;
    }
    const Transform* own = transform();
    GameObject* girl =
        gameObject()->world().instantiate(*tpl, own->position(), own->rotation(), own->parent());
    spawned_ = girl;
    GirlCharacterControl* control = girl->getComponent<GirlCharacterControl>();
    if (!control) return;
    // Comes first because it finds the animator that the root motion and PlayAnim steps need.
    control->Setvalues();
    Animator* anim = control->GirlAnimator.get();
    if (anim) anim->setApplyRootMotion(false);
    control->CurrentAnim = controlAnimation(CurrentAnim);
    // Going through PlayAnim, not straight to the trigger, also sets Issit for sit and Isdriving
    // for Drive.
    control->PlayAnim(animationName(CurrentAnim));
    control->DamageCount = DamageCount;
    if (isMove) {
        if (anim) anim->setApplyRootMotion(true);
        control->points = MovingPoints;
        control->Speed = movingspeed;
        control->isMove = isMove;
    }
    // An empty list here keeps whatever the template already carries.
    if (!Ikpoints.empty()) control->Handpositions = Ikpoints;
    if (!Assignbehaviours.empty()) control->Allbehaviours = Assignbehaviours;
}

} // namespace mk
