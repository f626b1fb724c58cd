#pragma once
#include "ads/engagement/AdManagerButton.h"

namespace mk {

/// A page's "More games" button: opens the more-games panel through the ad manager, or says
/// with a toast that there are no games to show yet.
class MoreGamesButton : public AdManagerButton {
    MK_COMPONENT(MoreGamesButton, AdManagerButton)

protected:
    void clicked(AdManager& ad) override;
};

} // namespace mk
