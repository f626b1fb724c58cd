#include "content/scenes/FirstScene.h"

#include <string>

#include "ads/core/AdManager.h"
#include "ads/core/AllAdsHandler.h"
#include "ads/core/FacebookAdHandler.h"
#include "ads/core/IAPCallbacksHandler.h"
#include "ads/core/XMLLoadHandler.h"
#include "content/look/AssetPaths.h"
#include "content/scenes/AssetWarmup.h"
#include "content/screens/AdScreenOverlay.h"
#include "content/screens/LoadingOverlay.h"
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeepAlive.h"
#include "platform/core/Log.h"
#include "platform/services/MediaPlayer.h"
#include "platform/services/Settings.h"
#include "platform/ui/Canvas.h"
#include "ui/pages/LoadingPage.h"

namespace mk::content {

namespace {

AdManager::GameCategory categoryFromSettings() {
    static const char* const names[] = {"Driving", "Simulation", "Action", "Racing",
                                        "Casual",  "Tapping",    "Match3", "Other"};
    const std::string wanted = Settings::getString("category");
    for (int i = 0; i < 8; ++i)
        if (wanted == names[i]) return static_cast<AdManager::GameCategory>(i);
    Log::warn("Setting category '" + wanted + "' is not a game category; using Action");
    return AdManager::GameCategory::Action;
}

} // namespace

void FirstScene::build(World& w) {
    XMLLoadHandler::EmbeddedDocuments = AssetPaths::root() / "config";
    MediaPlayer::MoviesFolder = AssetPaths::root() / "movies";

    GameObject* canvas = UiKit::widget(w, "AdsCanvas", nullptr, {{0.5f, 0.5f}, {}, {1280, 720}});
    canvas->addComponent<Canvas>();
    canvas->addComponent<KeepAlive>();
    Transform* root = canvas->transform();
    // The framework's popups go here, before the last three.
    LoadingPage* loading = LoadingOverlay::build(w, "Loading", root);
    GameObject* toast = UiKit::widget(w, "Toast", root, {{0.5f, 0.15f}, {}, {700, 60}});
    toast->setActive(false);
    GameObject* cover = UiKit::widget(w, "SplashCover", root, {{0.5f, 0.5f}, {}, {1280, 720}});
    cover->setActive(false);

    GameObject* hub = w.create("AdManager");
    hub->addComponent<KeepAlive>();
    hub->addComponent<AllAdsHandler>();
    hub->addComponent<FacebookAdHandler>();
    hub->addComponent<IAPCallbacksHandler>();
    AdScreenOverlay::build(w, hub);
    hub->addComponent<XMLLoadHandler>();
    auto* ads = hub->addComponent<AdManager>();
    ads->Loading = loading->gameObject();
    ads->Canvasobj = canvas;
    ads->Game_Category = categoryFromSettings();
    ads->Game_Resolution = AdManager::GameResolution::LandScape;
    ads->WelcomeGiftReward = 500;
    ads->RewardToWatchAnotherVideo = 100;

    w.create("AssetWarmup")->addComponent<AssetWarmup>();
}

} // namespace mk::content
