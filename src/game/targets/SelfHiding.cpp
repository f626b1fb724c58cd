/*
 * Cancels a pending call of the named method before scheduling it again; hideNow does the
 * switching off.
 */
#include "game/targets/SelfHiding.h"

#include "platform/core/GameObject.h"

namespace mk {

MK_METHODS(SelfHiding)

void SelfHiding::hideAfter(std::string_view method, float seconds) {
    cancelInvoke(method);
    invoke(method, seconds);
}

void SelfHiding::hideNow() {
    gameObject()->setActive(false);
}

} // namespace mk
