#pragma once
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/services/OverlayHold.h"

namespace mk {
class GameServicesPage;
class NotificationRewardHandler;
} // namespace mk

namespace mk::content {

/// The engagement pages that live under the first scene's canvas, closed.
class EngagementOverlays {
public:
    /// The notification reward page: a panel with Claim and Continue.
    static NotificationRewardHandler* rewardPage(World& w, Transform* canvas);
    /// The achievements and leaderboard screen.
    static GameServicesPage* servicesPage(World& w, Transform* canvas);

    /// A dimmed full-screen overlay named `name` carrying a P (added first: a popup closes
    /// itself on creation) that holds the overlay service while it is up, with a panel
    /// "PopUp" of `size` in its middle, returned in `panel`.
    template <class P>
    static P* overlayWithPanel(World& w, const char* name, Transform* canvas, GameObject*& panel,
                               Vec2 size = {760, 480}) {
        Image* back =
            UiKit::image(w, name, canvas, kWhole, UiKit::namedSprite("White"), {0, 0, 0, 0.7f}, true);
        panel = UiKit::panel(w, "PopUp", back->transform(), {{0.5f, 0.5f}, {}, size})->gameObject();
        P* page = back->gameObject()->template addComponent<P>();
        back->gameObject()->template addComponent<OverlayHold>()->overlayName = name;
        return page;
    }
};

} // namespace mk::content
