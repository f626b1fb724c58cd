/*
 * Builds the rating, share and coin claim popups in code. In each builder,
 * EngagementOverlays::overlayWithPanel creates the handler component and hands back the panel; the
 * builder stores that panel in PopUp and lays texts and buttons on it. The buttons call the
 * handler by method name, so a renamed handler method has to be renamed here too. As a last step
 * backButton links the back key to a button that calls Close, and the handler goes back to the
 * caller.
 */
#include "content/screens/FavourPopups.h"

#include "ads/engagement/CoinsClaimPopHandler.h"
#include "ads/engagement/RatePopHandler.h"
#include "ads/engagement/SharePopHandler.h"
#include "content/screens/EngagementOverlays.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace mk::content {

namespace {
constexpr Color kStarLit{1.0f, 0.8f, 0.15f, 1};
constexpr Color kStarDim{0.55f, 0.6f, 0.68f, 1};
constexpr float kStarSpacing = 110;

// The back key closes the popup as this button does, so the flow waiting on it goes on as then.
void backButton(Component* popup, GameObject* button) {
    // Neither lookup is checked: the popup's object must already carry an OverlayHold, and the
    // object passed as button must carry a Button.
    popup->getComponent<OverlayHold>()->backButton = button->getComponent<Button>();
}
} // namespace

RatePopHandler* FavourPopups::rating(World& w, Transform* canvas) {
    GameObject* panel = nullptr;
    auto* rate = EngagementOverlays::overlayWithPanel<RatePopHandler>(w, "RatePopup", canvas, panel);
    rate->PopUp = panel;
    Transform* t = panel->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 175}, {700, 70}}, "RATE US", 48);
    rate->Desc = UiKit::text(w, "Desc", t, {{0.5f, 0.5f}, {0, 95}, {680, 80}},
                             "Enjoying the game? Tell us with a few stars.", 28);
    const Sprite dim = UiKit::shapeSprite("StarDim", UiKit::Shape::Star, kStarDim);
    const Sprite lit = UiKit::shapeSprite("StarLit", UiKit::Shape::Star, kStarLit);
    // Stars count from 1 because n is also the argument that StarClick receives.
    for (int n = 1; n <= 5; ++n) {
        // Star 3 stands in the middle: n = 1 gives x = -220, n = 3 gives 0 and n = 5 gives 220.
        const Place at{{0.5f, 0.5f}, {kStarSpacing * static_cast<float>(n - 3), -10}, {96, 96}};
        Image* star = UiKit::image(w, "Star" + std::to_string(n), t, at, dim, Color::white(), true);
        star->gameObject()->addComponent<Button>()->onClick().addPersistent(rate, "StarClick", n);
        // the lit star lies over the dim one and lets the taps through to it
        Image* fill = UiKit::image(w, "Fill", star->transform(), {{0.5f, 0.5f}, {}, {96, 96}}, lit);
        fill->gameObject()->setActive(false);
        // Filled in star order, so the lit image of star n is at index n - 1.
        rate->FillStars.emplace_back(fill->gameObject());
    }
    // One place for two buttons: they cover each other exactly, so only one of them can be of use
    // at a time.
    const Place action{{0.5f, 0.5f}, {150, -165}, {260, 76}};
    rate->RateBtn = UiKit::button(w, "Ratenow", t, action, rate, "RateClick");
    rate->ThankYouBtn = UiKit::button(w, "ThankYouBtn", t, action, rate, "ThankYouClick");
    backButton(rate, UiKit::button(w, "Later", t, {{0.5f, 0.5f}, {-170, -165}, {220, 76}}, rate, "Close"));
    return rate;
}

SharePopHandler* FavourPopups::share(World& w, Transform* canvas) {
    GameObject* panel = nullptr;
    auto* share = EngagementOverlays::overlayWithPanel<SharePopHandler>(w, "SharePopup", canvas, panel);
    share->PopUp = panel;
    Transform* t = panel->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 175}, {700, 70}}, "SHARE", 48);
    share->Desc = UiKit::text(w, "Desc", t, {{0.5f, 0.5f}, {0, 60}, {680, 120}},
                              "Share the game with your friends.", 30);
    UiKit::button(w, "Share", t, {{0.5f, 0.5f}, {0, -90}, {280, 84}}, share, "ShareClick");
    // One button in two roles: the handler holds it as CloseBtn, and the back key is linked to it
    // below.
    share->CloseBtn = UiKit::button(w, "Close", t, {{0.5f, 0.5f}, {0, -185}, {200, 64}}, share, "Close");
    backButton(share, share->CloseBtn.get());
    return share;
}

CoinsClaimPopHandler* FavourPopups::coinsClaim(World& w, Transform* canvas) {
    GameObject* panel = nullptr;
    auto* claim =
        EngagementOverlays::overlayWithPanel<CoinsClaimPopHandler>(w, "CoinsClaimPopup", canvas, panel);
    claim->PopUp = panel;
    Transform* t = panel->transform();
    claim->Desc = UiKit::text(w, "Desc", t, {{0.5f, 0.5f}, {0, 160}, {700, 70}}, "Welcome!", 44);
    // Starts empty because the amount is not known while the popup is being built.
    claim->RewardDesc = UiKit::text(w, "RewardDesc", t, {{0.5f, 0.5f}, {0, 70}, {700, 70}}, "", 36);
    UiKit::text(w, "More", t, {{0.5f, 0.5f}, {0, -15}, {680, 60}}, "Watch a video for more coins", 26);
    UiKit::button(w, "WatchVideo", t, {{0.5f, 0.5f}, {0, -95}, {300, 80}}, claim, "WatchVideoClick");
    claim->CloseBtn = UiKit::button(w, "Close", t, {{0.5f, 0.5f}, {0, -190}, {200, 64}}, claim, "Close");
    backButton(claim, claim->CloseBtn.get());
    return claim;
}

} // namespace mk::content
