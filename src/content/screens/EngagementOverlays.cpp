/*
 * Assembles five overlay pages under a given canvas and returns the script that runs each one.
 * Every page starts from a dimmed back that blocks presses, gets a panel or several, then texts
 * and buttons that call the script's methods by name. The script has to exist before its buttons,
 * since each button takes it as its target, and the objects it must reach later are stored in its
 * fields at the end.
 */
#include "content/screens/EngagementOverlays.h"

#include <string>
#include <vector>

#include "ads/engagement/Dailyrewardscript.h"
#include "ads/engagement/ExitPopHandler.h"
#include "ads/engagement/GameServicesPage.h"
#include "ads/engagement/NotificationRewardHandler.h"
#include "ads/engagement/WelcomePageHandler.h"
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Text.h"

namespace mk::content {

// overlayWithPanel returns the script and fills in panel, and everything visible is then placed
// relative to that panel's centre.
NotificationRewardHandler* EngagementOverlays::rewardPage(World& w, Transform* canvas) {
    GameObject* panel = nullptr;
    auto* page = overlayWithPanel<NotificationRewardHandler>(w, "NotificationRewardPage", canvas, panel);
    Transform* t = panel->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 150}, {700, 80}}, "Welcome back!", 48);
    // The amount comes from the handler's own constant, so the promise on screen follows any
    // change to it.
    UiKit::text(w, "Gift", t, {{0.5f, 0.5f}, {0, 40}, {700, 80}},
                Figure::grouped(NotificationRewardHandler::kRewardCoins) + " coins for coming back", 32);
    page->PopUp = panel;
    page->ClaimBtn =
        UiKit::button(w, "Claim", t, {{0.5f, 0.5f}, {0, -120}, {260, 80}}, page, "ClaimBtnClick");
    // Takes exactly the same rectangle as Claim, so only one of the two can be usable at a time;
    // with both active, this later one would lie on top.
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

// The panel is taller than the default 480 because the title reaches up to 250 and CloseApp down
// to -248, which a half height of 240 would not hold; 560 gives 280 each way.
WelcomePageHandler* EngagementOverlays::welcomePage(World& w, Transform* canvas, int giftCoins) {
    GameObject* panel = nullptr;
    auto* page = overlayWithPanel<WelcomePageHandler>(w, "WelcomePage", canvas, panel, {900, 560});
    // the page must be answered: the back key goes past it to the exit question
    page->getComponent<OverlayHold>()->backCloses = false;
    Transform* t = panel->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 210}, {840, 80}}, "Welcome, marksman!", 52);
    // giftCoins goes only into this text; the page object is not given the figure.
    UiKit::text(w, "Gift", t, {{0.5f, 0.5f}, {0, 130}, {840, 60}},
                Figure::grouped(giftCoins) + " coins to start your range with", 34);
    page->Desc = UiKit::text(w, "Desc", t, {{0.5f, 0.5f}, {0, 50}, {820, 80}},
                             "To play, please accept our terms of service and privacy policy.", 26);
    UiKit::button(w, "Terms", t, {{0.5f, 0.5f}, {-180, -30}, {300, 64}}, page, "Termsbuttonclicked");
    UiKit::button(w, "PrivacyPolicy", t, {{0.5f, 0.5f}, {180, -30}, {300, 64}}, page, "Privacypolicyclicked");
    page->ClaimBtn =
        UiKit::button(w, "Claim", t, {{0.5f, 0.5f}, {-180, -130}, {300, 84}}, page, "claimBtnClick");
    UiKit::button(w, "Accept", t, {{0.5f, 0.5f}, {180, -130}, {300, 84}}, page, "Acceptbuttonclicked");
    UiKit::button(w, "CloseApp", t, {{0.5f, 0.5f}, {0, -220}, {240, 56}}, page, "Closeappclicked");
    page->PopUp = panel;
    return page;
}

// Stacks three full layouts on the same spot and hands them to the script as a list, with one pair
// of buttons shared between them.
Dailyrewardscript* EngagementOverlays::dailyReward(World& w, Transform* canvas) {
    GameObject* back = dimmedBack(w, "DailyRewardPopup", canvas);
    // the layouts take turns; the buttons below them are the same for all
    struct Layout {
        const char* name;
        const char* title;
        const char* line;
        Color tint;
    };
    static const Layout kLayouts[] = {
        {"Layout1", "Daily reward", "Your coins for today", {1, 1, 1, 1}},
        {"Layout2", "Free coins!", "A steady hand deserves a bonus", {0.85f, 0.95f, 1, 1}},
        {"Layout3", "Welcome back", "Coins for the next rifle", {1, 0.93f, 0.8f, 1}},
    };
    std::vector<Ref<GameObject>> layouts;
    // The panels go on before hold adds the popup script, as dimmedBack asks. Each layout carries
    // its own copy of the offer, so a change to that text belongs in this loop.
    for (const Layout& l : kLayouts) {
        GameObject* panel =
            UiKit::panel(w, l.name, back->transform(), {{0.5f, 0.5f}, {}, {760, 480}}, l.tint)->gameObject();
        Transform* t = panel->transform();
        UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 170}, {700, 80}}, l.title, 52);
        UiKit::text(w, "Line", t, {{0.5f, 0.5f}, {0, 90}, {700, 60}}, l.line, 32);
        UiKit::text(w, "Offer", t, {{0.5f, 0.5f}, {0, 20}, {700, 60}},
                    Figure::grouped(Dailyrewardscript::kClaimCoins) + " coins free, or " +
                        Figure::grouped(Dailyrewardscript::kVideoCoins) + " for a video",
                    28);
        layouts.emplace_back(panel);
    }
    auto* popup = hold<Dailyrewardscript>(back);
    Transform* t = back->transform();
    // Parented to the back and not to a layout, so hiding a layout leaves the buttons in place.
    // Being created after the panels, they are drawn over them; at y = -140 they still fall inside
    // the panel's lower edge at -240.
    GameObject* claim = UiKit::button(w, "Claim", t, {{0.5f, 0.5f}, {-160, -140}, {260, 84}}, popup,
                                      "ClaimRewardbuttonfunction");
    GameObject* video = UiKit::button(w, "WatchVideo", t, {{0.5f, 0.5f}, {160, -140}, {260, 84}}, popup,
                                      "Watchvideorewardbuttonfunction");
    popup->Rewardpopuptypes = std::move(layouts);
    popup->Allclaimsbuttons = {claim, video};
    return popup;
}

// Does not use hold, because here the script and the overlay sit on different objects; the
// OverlayHold is therefore added by hand.
ExitPopHandler* EngagementOverlays::exitPopup(World& w, Transform* canvas) {
    GameObject* back = dimmedBack(w, "ExitPopup", canvas);
    GameObject* panel =
        UiKit::panel(w, "PopUp", back->transform(), {{0.5f, 0.5f}, {}, {640, 380}})->gameObject();
    Transform* t = panel->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 110}, {600, 80}}, "Leaving already?", 50);
    UiKit::text(w, "Question", t, {{0.5f, 0.5f}, {0, 30}, {600, 60}}, "Do you want to quit the game?", 32);
    // On the canvas, so switching the back off below leaves the handler's own object active.
    auto* handler = canvas->gameObject()->addComponent<ExitPopHandler>();
    handler->YesBtn =
        UiKit::button(w, "Yes", t, {{0.5f, 0.5f}, {-140, -100}, {220, 80}}, handler, "YesClick");
    handler->NoBtn = UiKit::button(w, "No", t, {{0.5f, 0.5f}, {140, -100}, {220, 80}}, handler, "NoClick");
    // ExitInNoNet is the whole overlay with its dimming, while PopUp is only the panel inside it.
    handler->ExitInNoNet = back;
    handler->PopUp = panel;
    // the back key is the handler's own while it is shown
    back->addComponent<OverlayHold>()->overlayName = "ExitPopup";
    // Closed last, after everything has been built and linked.
    back->setActive(false);
    return handler;
}

} // namespace mk::content
