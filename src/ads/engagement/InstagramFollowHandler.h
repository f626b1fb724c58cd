#pragma once
#include "ads/engagement/AdManagerButton.h"

namespace mk {

/// A button that asks for a follow of the maker's Instagram page, for RewardCoins.
class InstagramFollowHandler : public AdManagerButton {
    MK_COMPONENT(InstagramFollowHandler, AdManagerButton)
public:
    int RewardCoins = 0;

protected:
    void clicked(AdManager& ad) override;
};

} // namespace mk
