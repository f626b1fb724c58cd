#include "ads/promo/MoreGamesButton.h"

#include "ads/core/AdManager.h"

namespace mk {

MK_METHODS(MoreGamesButton)

void MoreGamesButton::clicked(AdManager& ad) {
    // the panel stays shut without games to show: the player is told why instead of seeing nothing
    if (ad.MgImgList.empty()) {
        ad.ShowToast("No other games to show yet: try again when you are online");
        return;
    }
    ad.ShowLCMoreGames();
}

} // namespace mk
