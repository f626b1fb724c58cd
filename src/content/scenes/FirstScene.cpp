/*
 * Builds the objects the ads and engagement framework runs on, and starts the asset warm-up. The
 * order of the steps matters: the static folders are set first, then one canvas gets its popups
 * and pages, stacked in the order they are created. The hub object comes after them, because its
 * AdManager is handed the loading page, the canvas and the seats of the rating and welcome pages.
 * The game category comes from a setting, with a fallback when the name is unknown.
 */
#include "content/scenes/FirstScene.h"

#include <string>

#include "ads/core/AdManager.h"
#include "ads/core/AllAdsHandler.h"
#include "ads/core/FacebookAdHandler.h"
#include "ads/core/IAPCallbacksHandler.h"
#include "ads/core/XMLLoadHandler.h"
#include "ads/engagement/FacebookHandler.h"
#include "ads/engagement/Notifynow.h"
#include "ads/engagement/PlayServicesHandler.h"
#include "ads/engagement/PopupGate.h"
#include "ads/engagement/RatePopHandler.h"
#include "ads/engagement/WelcomePageHandler.h"
#include "ads/promo/WebViewController.h"
#include "content/look/AssetPaths.h"
#include "content/scenes/AssetWarmup.h"
#include "content/screens/AdScreenOverlay.h"
#include "content/screens/EngagementOverlays.h"
#include "content/screens/FavourPopups.h"
#include "content/screens/HouseVideoOverlay.h"
#include "content/screens/LoadingOverlay.h"
#include "content/screens/PromoLayout.h"
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeepAlive.h"
#include "platform/core/Log.h"
#include "platform/services/MediaPlayer.h"
#include "platform/services/OverlayService.h"
#include "platform/services/Settings.h"
#include "platform/ui/Canvas.h"
#include "ui/pages/LoadingPage.h"

namespace mk::content {

namespace {

// Goes to both the welcome page and AdManager, so the amount the page is built with and the reward
// the manager holds stay equal.
constexpr int kWelcomeGift = 500;

AdManager::GameCategory categoryFromSettings() {
    // The index found here is cast straight to GameCategory, so this order has to follow the
    // enum's: "Action" matches at i = 2 and returns the category with value 2. A new name also
    // needs the loop's bound of 8 raised.
    static const char* const names[] = {"Driving", "Simulation", "Action", "Racing",
                                        "Casual",  "Tapping",    "Match3", "Other"};
    const std::string wanted = Settings::getString("category");
    for (int i = 0; i < 8; ++i)
        if (wanted == names[i]) return static_cast<AdManager::GameCategory>(i);
    // The comparison is exact, so a different spelling such as "action" ends up here too.
    Log::warn("Setting category '" + wanted + "' is not a game category; using Action");
    return AdManager::GameCategory::Action;
}

} // namespace

void FirstScene::build(World& w) {
    // Both folders are static members, set before any component is created, so a component that
    // reads them as it starts finds them in place.
    XMLLoadHandler::EmbeddedDocuments = AssetPaths::root() / "config";
    MediaPlayer::MoviesFolder = AssetPaths::root() / "movies";

    GameObject* canvas = UiKit::canvas(w, "AdsCanvas");
    // the framework's popups and pages open over whatever page the scene of the moment shows
    canvas->getComponent<Canvas>()->setSortingOrder(
        OverlayService::sortingOrder(OverlayService::Layer::Popup));
    // The hub is kept alive as well, and its AdManager refers to this canvas and to pages on it,
    // so the two have to outlive the scene together.
    canvas->addComponent<KeepAlive>();
    canvas->addComponent<PopupGate>();
    Transform* root = canvas->transform();
    // The framework's popups go here, before the last three.
    EngagementOverlays::rewardPage(w, root);
    EngagementOverlays::servicesPage(w, root);
    RatePopHandler* rating = FavourPopups::rating(w, root);
    FavourPopups::share(w, root);
    FavourPopups::coinsClaim(w, root);
    PromoLayout::menuAdPage(w, root);
    GameObject* moreGames = UiKit::widget(w, "MoreGames", root, kWhole); // the panel's place in the stack
    WelcomePageHandler* welcome = EngagementOverlays::welcomePage(w, root, kWelcomeGift);
    EngagementOverlays::dailyReward(w, root);
    EngagementOverlays::exitPopup(w, root); // last of them: the quit question is asked over the others
    // Created after the popups, so the loading page, the toast and the splash cover lie over them,
    // with the cover topmost.
    LoadingPage* loading = LoadingOverlay::build(w, "Loading", root);
    GameObject* toast = UiKit::widget(w, "Toast", root, {{0.5f, 0.15f}, {}, {700, 60}});
    toast->setActive(false);
    GameObject* cover = UiKit::widget(w, "SplashCover", root, kWhole);
    cover->setActive(false);

    GameObject* hub = w.create("AdManager");
    hub->addComponent<KeepAlive>();
    hub->addComponent<AllAdsHandler>();
    hub->addComponent<FacebookAdHandler>();
    hub->addComponent<IAPCallbacksHandler>();
    AdScreenOverlay::build(w, hub);
    HouseVideoOverlay::build(w, hub);
    hub->addComponent<XMLLoadHandler>();
    auto* ads = hub->addComponent<AdManager>();
    ads->Loading = loading->gameObject();
    ads->Canvasobj = canvas;
    // One rating popup serves every slot, since fill puts the same seat in each; the welcome page
    // is shared out the same way below.
    ads->RatePopup.fill(rating->seat());
    ads->Game_Category = categoryFromSettings();
    ads->Game_Resolution = AdManager::GameResolution::LandScape;
    ads->WelcomeGiftReward = kWelcomeGift;
    ads->WelcomePage.fill(welcome->seat());
    ads->RewardToWatchAnotherVideo = 100;

    hub->addComponent<Notifynow>()->Allnotificaiontexts = {
        "A reward is waiting for you: come and claim it!",
        "Your reward is still waiting: claim your coins!",
        "The targets are set up. Ready to take the shot?",
        "New levels are waiting for a steady hand.",
        "Your rifle misses you. One more level?",
        "Three stars are within reach: go and get them!",
        "A hostage needs a marksman. Are you in?",
        "Upgrade your gun and beat your best score.",
        "The range is open: the targets are waiting.",
        "Keep your aim sharp: play a level today.",
        "Drones, balloons and bottles: can you hit them all?",
        "One bullet, one target. Show what you can do.",
        "Your coins are waiting for a new gun.",
        "It has been a while: the range misses you!",
    };
    auto* services = hub->addComponent<PlayServicesHandler>();
    services->UnlockAchievementsInLvls = {5, 10, 15, 20, 25, 30, 40, 45, 50, 60};
    hub->addComponent<FacebookHandler>();
    // The panel needs the WebViewController, which is only added to the hub here, so it is filled
    // in late. Its holder was created between the menu ad page and the welcome page and keeps that
    // place in the stack.
    PromoLayout::moreGamesPanel(w, moreGames->transform(), hub->addComponent<WebViewController>());

    // Has no KeepAlive, unlike the canvas and the hub, so the warm-up ends with this scene.
    w.create("AssetWarmup")->addComponent<AssetWarmup>();
}

} // namespace mk::content
