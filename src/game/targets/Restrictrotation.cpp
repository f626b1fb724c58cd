/*
 * Resets the world rotation in the late update, undoing turns inherited from a parent.
 */
#include "game/targets/Restrictrotation.h"

#include "platform/core/GameObject.h"

namespace mk {

MK_METHODS(Restrictrotation)

void Restrictrotation::onLateUpdate() {
    transform()->setRotation(Quat::identity());
}

} // namespace mk
