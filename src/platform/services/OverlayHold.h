#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/OverlayService.h"
#include "platform/ui/Button.h"

namespace mk {

/// Keeps a popup's overlay open while its object is active: the game stands still and silent
/// and presses below it go nowhere, however the popup closes (its own button, a scene load,
/// closing all popups). Draw the popup's canvas at OverlayService::sortingOrder(Layer::Popup).
/// While it is the topmost overlay the back key closes it: it presses `backButton` by the button's
/// own rules (nothing while it is hidden or grown to nothing), or with none it deactivates its
/// object; `backCloses` off lets the key go past.
class OverlayHold : public Behaviour {
    MK_COMPONENT(OverlayHold, Behaviour)
public:
    /// For the log.
    std::string overlayName = "popup";
    bool backCloses = true;
    Ref<Button> backButton;

    void onEnable() override;
    void onDisable() override;
    bool holding() const { return id_ != 0; }

private:
    OverlayService::Id id_ = 0;
};

} // namespace mk
