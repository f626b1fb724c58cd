/*
 * Reads RewardCoins at the click and passes it to TwitterFollow.
 */
#include "ads/engagement/TwitterFollowHandler.h"

#include "ads/core/AdManager.h"

namespace mk {

MK_METHODS(TwitterFollowHandler)

void TwitterFollowHandler::clicked(AdManager& ad) {
    ad.TwitterFollow(RewardCoins);
}

} // namespace mk
