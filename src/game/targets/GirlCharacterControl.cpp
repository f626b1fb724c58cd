#include "game/targets/GirlCharacterControl.h"

#include "game/weapons/playercontroller.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"

namespace mk {

Ref<GirlCharacterControl> GirlCharacterControl::instance;

MK_STATIC_RESET {
    GirlCharacterControl::instance = nullptr;
}

MK_METHODS(GirlCharacterControl, MK_METHOD(GirlCharacterControl, PlayAnim))

void GirlCharacterControl::onCreate() {
    instance = this;
}

void GirlCharacterControl::PlayAnim(const std::string& AnimType) {
    if (isdie) return;
    Animator* anim = GirlAnimator.get();
    if (AnimType != "victory" && !Isdriving && anim) anim->setTrigger(AnimType);
    if (AnimType.find("victory") != std::string::npos && !Isdriving) {
        if (anim) {
            anim->setBool("Issit", false);
            anim->setApplyRootMotion(true);
        }
        if (playercontroller* p = playercontroller::Obj.get()) {
            Vec3 target = p->transform()->position();
            target.y = transform()->position().y; // she turns, she does not tilt
            transform()->lookAt(target);
        }
    }
    if (AnimType == "sit" && anim) anim->setBool("Issit", true);
    if (AnimType == "Drive") {
        Isdriving = true;
        if (anim) anim->setTrigger("Drive");
    }
}

} // namespace mk
