/*
 * Turns the component's creation hook into a keepAcrossLoads call on its object.
 */
#include "platform/core/KeepAlive.h"

#include "platform/core/GameObject.h"

namespace mk {

MK_METHODS(KeepAlive)

void KeepAlive::onCreate() {
    gameObject()->keepAcrossLoads();
}

} // namespace mk
