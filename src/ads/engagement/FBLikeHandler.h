#pragma once
#include "ads/engagement/AdManagerButton.h"

namespace mk {

/// A button that asks for a like of the maker's page, for RewardCoins.
class FBLikeHandler : public AdManagerButton {
    MK_COMPONENT(FBLikeHandler, AdManagerButton)
public:
    int RewardCoins = 0;

protected:
    void clicked(AdManager& ad) override;
};

} // namespace mk
