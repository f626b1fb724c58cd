#pragma once
#include "ads/engagement/AdManagerButton.h"

namespace mk {

/// A button that asks for the leaderboard screen.
class ShowLBHandler : public AdManagerButton {
    MK_COMPONENT(ShowLBHandler, AdManagerButton)
protected:
    void clicked(AdManager& ad) override;
};

} // namespace mk
