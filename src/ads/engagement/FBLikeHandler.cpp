/*
 * Hands a click and its RewardCoins amount to AdManager's FBLike.
 */
#include "ads/engagement/FBLikeHandler.h"

#include "ads/core/AdManager.h"

namespace mk {

MK_METHODS(FBLikeHandler)

void FBLikeHandler::clicked(AdManager& ad) {
    ad.FBLike(RewardCoins);
}

} // namespace mk
