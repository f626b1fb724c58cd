/*
 * Hands a click and its RewardCoins amount to AdManager's InstagramFollow.
 */
#include "ads/engagement/InstagramFollowHandler.h"

#include "ads/core/AdManager.h"

namespace mk {

MK_METHODS(InstagramFollowHandler)

void InstagramFollowHandler::clicked(AdManager& ad) {
    ad.InstagramFollow(RewardCoins);
}

} // namespace mk
