/*
 * Defines the shared sensitivity and puts it back to 4 on a static reset.
 */
#include "game/targets/Checkslidervalue.h"

#include "platform/core/StaticReset.h"
#include "platform/ui/Slider.h"

namespace mk {

int Checkslidervalue::Sensitivityvalue = 4;

MK_STATIC_RESET {
    Checkslidervalue::Sensitivityvalue = 4;
}

MK_METHODS(Checkslidervalue)

} // namespace mk
