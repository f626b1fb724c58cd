#include "game/targets/AIdronescript.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace mk {

MK_METHODS(AIdronescript)

void AIdronescript::onStart() {
    Initialize();
}

void AIdronescript::OnBulletHit(int, bool) {
    // Taken before the hit rule: the destroying hit detaches the drone from its parent.
    Transform* parent = transform()->parent();
    Animator* anim = parent ? parent->gameObject()->getComponent<Animator>() : nullptr;
    CheckLifeofobj();
    if (anim) {
        anim->setEnabled(true);
        anim->setTrigger("Hitanim");
    }
    if (Maximumshots > 0) return;
    showDestroyedLook();
}

} // namespace mk
