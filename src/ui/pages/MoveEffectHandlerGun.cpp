/*
 * Lets the inherited slide be started by method name.
 */
#include "ui/pages/MoveEffectHandlerGun.h"

namespace mk {

MK_METHODS(MoveEffectHandlerGun, MK_METHOD(MoveEffectHandlerGun, ShowGunAssembleAnim))

void MoveEffectHandlerGun::ShowGunAssembleAnim() {
    slideIn(true);
}

} // namespace mk
