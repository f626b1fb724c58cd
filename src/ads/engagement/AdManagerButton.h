#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

class AdManager;

/// A button that asks the ad manager for one thing when clicked; the click handler is added
/// when it first becomes active. Needs a Button on its own object.
class AdManagerButton : public Behaviour {
    MK_COMPONENT(AdManagerButton, Behaviour)
public:
    void onStart() override;
    /// What a click does; skipped when there is no ad manager.
    void BtnClick();

protected:
    virtual void clicked(AdManager& ad) = 0;
};

} // namespace mk
