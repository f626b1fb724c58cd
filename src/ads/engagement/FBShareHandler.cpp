/*
 * Hands a click and its RewardCoins amount to AdManager's FacebookShare.
 */
#include "ads/engagement/FBShareHandler.h"

#include "ads/core/AdManager.h"

namespace mk {

MK_METHODS(FBShareHandler)

void FBShareHandler::clicked(AdManager& ad) {
    ad.FacebookShare(RewardCoins);
}

} // namespace mk
