#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/services/OverlayService.h"

namespace mk {

/// Keeps a popup's overlay open while its object is active: the game stands still and silent
/// and presses below it go nowhere, however the popup closes (its own button, a scene load,
/// closing all popups). Draw the popup's canvas at OverlayService::sortingOrder(Layer::Popup).
/// While it is the topmost overlay the back key closes it: `backMethod` sent to its object as a
/// named message, or with none its object deactivated; `backCloses` off lets the key go past.
class OverlayHold : public Behaviour {
    MK_COMPONENT(OverlayHold, Behaviour)
public:
    /// For the log.
    std::string overlayName = "popup";
    bool backCloses = true;
    std::string backMethod;

    void onEnable() override;
    void onDisable() override;
    bool holding() const { return id_ != 0; }

private:
    OverlayService::Id id_ = 0;
};

} // namespace mk
