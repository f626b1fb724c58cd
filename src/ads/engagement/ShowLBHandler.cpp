/*
 * Asks the ad manager it receives for the leaderboards, storing nothing.
 */
#include "ads/engagement/ShowLBHandler.h"

#include "ads/core/AdManager.h"

namespace mk {

MK_METHODS(ShowLBHandler)

void ShowLBHandler::clicked(AdManager& ad) {
    ad.ShowLeaderBoards();
}

} // namespace mk
