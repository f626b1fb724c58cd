#pragma once
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/services/OverlayHold.h"

namespace mk {
class Dailyrewardscript;
class ExitPopHandler;
class GameServicesPage;
class NotificationRewardHandler;
class WelcomePageHandler;
} // namespace mk

namespace mk::content {

/// The engagement pages that live under the first scene's canvas, closed.
class EngagementOverlays {
public:
    /// The notification reward page: a panel with Claim and Continue.
    static NotificationRewardHandler* rewardPage(World& w, Transform* canvas);
    /// The achievements and leaderboard screen.
    static GameServicesPage* servicesPage(World& w, Transform* canvas);
    /// The first launch's page: the gift of `giftCoins`, the terms and the privacy policy.
    static WelcomePageHandler* welcomePage(World& w, Transform* canvas, int giftCoins);
    /// The daily reward popup with its three layouts and its two buttons.
    static Dailyrewardscript* dailyReward(World& w, Transform* canvas);
    /// The exit popup; its handler, which hears the back key, sits on the canvas itself.
    static ExitPopHandler* exitPopup(World& w, Transform* canvas);

    /// A dimmed full-screen overlay named `name`, which presses do not get past. Its panels go on
    /// it before `hold`.
    static GameObject* dimmedBack(World& w, const char* name, Transform* canvas) {
        return UiKit::image(w, name, canvas, kWhole, UiKit::namedSprite("White"), {0, 0, 0, 0.7f}, true)
            ->gameObject();
    }
    /// Gives the overlay `back` its P (added first: a popup closes itself on creation), then what
    /// holds the overlay service while it is up, which is returned in `held`.
    template <class P> static P* hold(GameObject* back, OverlayHold** held = nullptr) {
        P* page = back->template addComponent<P>();
        auto* h = back->template addComponent<OverlayHold>();
        h->overlayName = back->name();
        if (held) *held = h;
        return page;
    }
    /// A dimmed overlay named `name` carrying a P, with a panel "PopUp" of `size` in its middle,
    /// returned in `panel`.
    template <class P>
    static P* overlayWithPanel(World& w, const char* name, Transform* canvas, GameObject*& panel,
                               Vec2 size = {760, 480}) {
        GameObject* back = dimmedBack(w, name, canvas);
        panel = UiKit::panel(w, "PopUp", back->transform(), {{0.5f, 0.5f}, {}, size})->gameObject();
        return hold<P>(back);
    }
};

} // namespace mk::content
