#pragma once
#include "ads/engagement/AdManagerButton.h"

namespace mk {

/// A button that asks for the achievements screen.
class ShowAchHandler : public AdManagerButton {
    MK_COMPONENT(ShowAchHandler, AdManagerButton)
protected:
    void clicked(AdManager& ad) override;
};

} // namespace mk
