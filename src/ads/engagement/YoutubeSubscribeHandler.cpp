/*
 * Hands RewardCoins, as set at the click, to YoutubeSubscribe.
 */
#include "ads/engagement/YoutubeSubscribeHandler.h"

#include "ads/core/AdManager.h"

namespace mk {

MK_METHODS(YoutubeSubscribeHandler)

void YoutubeSubscribeHandler::clicked(AdManager& ad) {
    ad.YoutubeSubscribe(RewardCoins);
}

} // namespace mk
