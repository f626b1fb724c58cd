#pragma once
#include "ads/engagement/AdManagerButton.h"

namespace mk {

/// A button that asks for the share of the game's link, for RewardCoins.
class FBShareHandler : public AdManagerButton {
    MK_COMPONENT(FBShareHandler, AdManagerButton)
public:
    int RewardCoins = 0;

protected:
    void clicked(AdManager& ad) override;
};

} // namespace mk
