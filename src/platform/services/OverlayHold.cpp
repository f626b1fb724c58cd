#include "platform/services/OverlayHold.h"

#include "platform/core/Program.h"

namespace mk {

MK_METHODS(OverlayHold)

void OverlayHold::onEnable() {
    if (id_ == 0) id_ = OverlayService::current().open(OverlayService::Layer::Popup, overlayName);
}

void OverlayHold::onDisable() {
    // at the program's end the service may already be gone
    if (auto* overlays = Program::current().findSystem<OverlayService>()) overlays->close(id_);
    id_ = 0;
}

} // namespace mk
