#include "content/screens/EngagementOverlays.h"

#include "ads/engagement/GameServicesPage.h"
#include "ads/engagement/NotificationRewardHandler.h"
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace mk::content {

NotificationRewardHandler* EngagementOverlays::rewardPage(World& w, Transform* canvas) {
    GameObject* panel = nullptr;
    auto* page = overlayWithPanel<NotificationRewardHandler>(w, "NotificationRewardPage", canvas, panel);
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
    GameObject* panel = nullptr;
    auto* page = overlayWithPanel<GameServicesPage>(w, "GameServicesPage", canvas, panel);
    Transform* t = panel->transform();
    page->Title = UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 190}, {700, 70}}, "Achievements", 44);
    page->Entries = UiKit::text(w, "Entries", t, {{0.5f, 0.5f}, {0, -10}, {700, 320}}, "", 26);
    UiKit::button(w, "Close", t, {{0.5f, 0.5f}, {0, -200}, {220, 70}}, page, "Close");
    return page;
}

} // namespace mk::content
