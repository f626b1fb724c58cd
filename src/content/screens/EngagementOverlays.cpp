#include "content/screens/EngagementOverlays.h"

#include "ads/engagement/GameServicesPage.h"
#include "ads/engagement/NotificationRewardHandler.h"
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/services/OverlayHold.h"
#include "platform/ui/Text.h"

namespace mk::content {

namespace {

// A dimmed full-screen page with a panel in its middle; the panel is returned.
template <class P> GameObject* pageWithPanel(World& w, const char* name, Transform* canvas, P*& page) {
    Image* back = UiKit::image(w, name, canvas, kWhole, UiKit::namedSprite("White"), {0, 0, 0, 0.7f}, true);
    Image* panel = UiKit::panel(w, "PopUp", back->transform(), {{0.5f, 0.5f}, {}, {760, 480}});
    page = back->gameObject()->template addComponent<P>();
    back->gameObject()->template addComponent<OverlayHold>()->overlayName = name;
    return panel->gameObject();
}

} // namespace

NotificationRewardHandler* EngagementOverlays::rewardPage(World& w, Transform* canvas) {
    NotificationRewardHandler* page = nullptr;
    GameObject* panel = pageWithPanel(w, "NotificationRewardPage", canvas, page);
    Transform* t = panel->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 150}, {700, 80}}, "Welcome back!", 48);
    UiKit::text(w, "Gift", t, {{0.5f, 0.5f}, {0, 40}, {700, 80}},
                std::to_string(NotificationRewardHandler::kRewardCoins) + " coins for coming back", 32);
    page->PopUp = panel;
    page->ClaimBtn =
        UiKit::button(w, "Claim", t, {{0.5f, 0.5f}, {0, -120}, {260, 80}}, page, "ClaimBtnClick");
    page->ContinueBtn =
        UiKit::button(w, "Continue", t, {{0.5f, 0.5f}, {0, -120}, {260, 80}}, page, "ContinueBtnClick");
    return page;
}

GameServicesPage* EngagementOverlays::servicesPage(World& w, Transform* canvas) {
    GameServicesPage* page = nullptr;
    GameObject* panel = pageWithPanel(w, "GameServicesPage", canvas, page);
    Transform* t = panel->transform();
    page->Title = UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 190}, {700, 70}}, "Achievements", 44);
    page->Entries = UiKit::text(w, "Entries", t, {{0.5f, 0.5f}, {0, -10}, {700, 320}}, "", 26);
    UiKit::button(w, "Close", t, {{0.5f, 0.5f}, {0, -200}, {220, 70}}, page, "Close");
    return page;
}

} // namespace mk::content
