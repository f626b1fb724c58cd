/*
 * Forwards clicked() to the ad manager it is handed, keeping no state.
 */
#include "ads/engagement/ShowAchHandler.h"

#include "ads/core/AdManager.h"

namespace mk {

MK_METHODS(ShowAchHandler)

void ShowAchHandler::clicked(AdManager& ad) {
    ad.ShowAchievements();
}

} // namespace mk
