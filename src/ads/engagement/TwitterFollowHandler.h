#pragma once
#include "ads/engagement/AdManagerButton.h"

namespace mk {

/// A button that asks for a follow of the maker's Twitter page, for RewardCoins.
class TwitterFollowHandler : public AdManagerButton {
    MK_COMPONENT(TwitterFollowHandler, AdManagerButton)
public:
    int RewardCoins = 0;

protected:
    void clicked(AdManager& ad) override;
};

} // namespace mk
