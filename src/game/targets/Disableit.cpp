/*
 * Gives SelfHiding the delay and names Disableobjnow as the call ending it.
 */
#include "game/targets/Disableit.h"

namespace mk {

MK_METHODS(Disableit, MK_METHOD(Disableit, Disableobjnow))

void Disableit::onEnable() {
    hideAfter("Disableobjnow", Timedelay);
}

void Disableit::Disableobjnow() {
    hideNow();
}

} // namespace mk
