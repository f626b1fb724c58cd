/*
 * Calls hideNow on the linked HUD each time this component is enabled; an empty link is skipped.
 */
#include "content/screens/HudAwayForHitCamera.h"

#include "content/screens/HiddenDuringHitCamera.h"

namespace mk::content {

MK_METHODS(HudAwayForHitCamera)

void HudAwayForHitCamera::onEnable() {
    if (HiddenDuringHitCamera* h = hud.get()) h->hideNow();
}

} // namespace mk::content
