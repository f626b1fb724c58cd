/*
 * Hands SelfHiding the delay and the name of the method that hides.
 */
#include "game/targets/DestroyAfter.h"

namespace mk {

MK_METHODS(DestroyAfter, MK_METHOD(DestroyAfter, Setfalse))

void DestroyAfter::onEnable() {
    hideAfter("Setfalse", destroyAfter);
}

void DestroyAfter::Setfalse() {
    hideNow();
}

} // namespace mk
