/*
 * Writes the marker even without an ad manager, then shares with a reward of 0.
 */
#include "ads/promo/FBLikeNewHandler.h"

#include "ads/core/AdManager.h"

namespace mk {

MK_METHODS(FBLikeNewHandler, MK_METHOD(FBLikeNewHandler, LikeBtnClick))

void FBLikeNewHandler::LikeBtnClick() {
    AdManager::writeMarker("FBlikeEvent");
    if (AdManager* ad = AdManager::instance.get()) ad->FacebookShare(0);
}

} // namespace mk
