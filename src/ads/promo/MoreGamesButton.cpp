#include "ads/promo/MoreGamesButton.h"

#include "ads/core/AdManager.h"

namespace mk {

MK_METHODS(MoreGamesButton)

void MoreGamesButton::clicked(AdManager& ad) {
    ad.ShowLCMoreGames();
}

} // namespace mk
