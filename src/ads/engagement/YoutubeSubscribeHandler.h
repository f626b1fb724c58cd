#pragma once
#include "ads/engagement/AdManagerButton.h"

namespace mk {

/// A button that asks for a subscription to the maker's channel, for RewardCoins.
class YoutubeSubscribeHandler : public AdManagerButton {
    MK_COMPONENT(YoutubeSubscribeHandler, AdManagerButton)
public:
    int RewardCoins = 0;

protected:
    void clicked(AdManager& ad) override;
};

} // namespace mk
