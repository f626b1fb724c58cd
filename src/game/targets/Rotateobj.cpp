/*
 * Adds the same turn on each physics step, without scaling by the step time.
 */
#include "game/targets/Rotateobj.h"

#include "platform/core/GameObject.h"

namespace mk {

MK_METHODS(Rotateobj)

void Rotateobj::onFixedStep() {
    transform()->rotate({XSpeedvalue, YSpeedvalue, Zspeedvalue});
}

} // namespace mk
