/*
 * Ties a popup overlay to the component's enabled time: onEnable opens it and keeps its id,
 * onDisable gives the id back, and a nonzero id_ marks the time between.
 */
#include "platform/services/OverlayHold.h"

#include "platform/core/GameObject.h"
#include "platform/core/Program.h"
#include "platform/core/Ref.h"
#include "platform/ui/BackKeyButton.h"

namespace mk {

MK_METHODS(OverlayHold)

void OverlayHold::onEnable() {
    // A second open would overwrite the first id, which could then never be closed.
    if (id_ != 0) return;
    OverlayService& overlays = OverlayService::current();
    id_ = overlays.open(OverlayService::Layer::Popup, overlayName);
    if (!backCloses) return;
    // The service keeps this callback, so the component is looked up afresh at each key press.
    overlays.setBack(id_, [self = Ref<OverlayHold>(this)] {
        OverlayHold* me = self.get();
        if (!me) return;
        if (!me->backButton)
            me->gameObject()->setActive(false);
        else
            BackKeyButton::pressButton(me->backButton.get(), *me->gameObject());
    });
}

void OverlayHold::onDisable() {
    // at the program's end the service may already be gone
    if (auto* overlays = Program::current().findSystem<OverlayService>()) overlays->close(id_);
    id_ = 0;
}

} // namespace mk
