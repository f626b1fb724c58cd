/*
 * Loads and shows the interstitial and the rewarded video of the network with code 4, and reports
 * a finished video to AdManager. InitAdTypes makes the network; before that the load methods
 * return early and the show methods turn to AllAdsHandler for another network's ad. Each load
 * registers callbacks that later set the loaded flags, which the show methods test and clear.
 * IsRewardVideoRequested on AllAdsHandler is shared with the other network, so that one rewarded
 * video is on screen at a time.
 */
#include "ads/core/FacebookAdHandler.h"

#include "ads/core/AdManager.h"
#include "ads/core/AllAdsHandler.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/services/AdPolicy.h"
#include "platform/services/SandboxAdNetwork.h"

namespace mk {

Ref<FacebookAdHandler> FacebookAdHandler::instance;

MK_STATIC_RESET {
    FacebookAdHandler::instance = nullptr;
}

MK_METHODS(FacebookAdHandler)

namespace {
using Format = AdNetwork::Format;
}

FacebookAdHandler::FacebookAdHandler() = default;
FacebookAdHandler::FacebookAdHandler(const FacebookAdHandler& other) : Behaviour(other) {}
FacebookAdHandler::~FacebookAdHandler() = default;

void FacebookAdHandler::onCreate() {
    instance = this;
    IsInterstitialLoaded = false;
    IsRewardLoaded = false;
}

void FacebookAdHandler::onUpdate() {
    // network_ stays null until InitAdTypes runs, so a handler whose network is switched off does
    // nothing per frame.
    if (network_) network_->tick();
}

void FacebookAdHandler::onDestroy() {
    if (network_) {
        network_->dispose(Format::Interstitial);
        network_->dispose(Format::Rewarded);
    }
    Log::info("FacebookAdHandler was destroyed!");
}

void FacebookAdHandler::InitAdTypes() {
    // A repeated call keeps the existing network, along with whatever it has loaded or is loading.
    if (!network_) network_ = std::make_unique<SandboxAdNetwork>(4, AdPolicy::forNetwork(4));
}

void FacebookAdHandler::LoadFBInterstitial() {
    Log::info("---- LoadFBInterstitial");
    if (!network_) return; // the network was never started (switched off)
    if (IsInterstitialLoaded) {
        Log::info("--- FB Interstitial alread loaded so returning..");
        return;
    }
    // Set before load is called, so that a failure reported during the call can still clear it.
    // Set afterwards, it would overwrite that result.
    interstitialAd = true;
    // The callbacks hold a Ref instead of a plain this pointer. They can run after the component
    // is gone, and each one tests the Ref first and returns when it is empty.
    const Ref<FacebookAdHandler> self(this);
    network_->load(Format::Interstitial,
                   {.loaded =
                        [self] {
                            if (!self) return;
                            self->IsInterstitialLoaded = true;
                            Log::info("FBInterstitial ad loaded.");
                        },
                    .failed =
                        [self](const std::string& error) {
                            if (!self) return;
                            self->interstitialAd = false;
                            Log::info("FBInterstitial ad failed to load with error: " + error);
                            AllAdsHandler* all = AllAdsHandler::instance.get();
                            // Network 2 is asked in place of this one. takeFallback uses up the
                            // single turn of the request, so two failing networks do not keep
                            // passing it back and forth.
                            if (all && all->takeFallback(2)) all->RequestAdmobInterstitial();
                        },
                    .opened = {},
                    .rewarded = {},
                    .closed =
                        [self] {
                            if (!self) return;
                            Log::info("FBInterstitial ad did close.");
                            // IsInterstitialLoaded was already cleared when the ad was shown, so
                            // after this the next LoadFBInterstitial gets past its guard and
                            // requests a new ad.
                            self->interstitialAd = false;
                            if (self->network_) self->network_->dispose(Format::Interstitial);
                        }});
}

void FacebookAdHandler::ShowFBInterstitial() {
    Log::info(std::string("--------- ShowFBInterstitial isloaded=") +
              (IsInterstitialLoaded ? "True" : "False"));
    // show is called last, once an ad is loaded and the network exists. When it returns false,
    // control falls through to the other network, as it does for an ad that never loaded.
    if (IsInterstitialLoaded && network_ && network_->show(Format::Interstitial)) {
        IsInterstitialLoaded = false;
        if (AdManager* ad = AdManager::instance.get())
            AdManager::writeMarker("FB_Normal_" + ad->CurrentPageName);
        return;
    }
    Log::info("FB Interstitial Ad not loaded!");
    if (AllAdsHandler* all = AllAdsHandler::instance.get()) all->ShowOtherInterstitialAd();
}

void FacebookAdHandler::LoadFBRewardedVideo() {
    Log::info("--- LoadFBRewarded Video");
    if (!network_) return;
    if (IsRewardLoaded) {
        Log::info("-- FBRewardVideo is already loaded so returning..");
        return;
    }
    // Both flags are needed: the shared one is also set by the other network's video, while
    // rewardedVideoAd covers ours from load until failure or close. With the other network's video
    // on screen and none of ours held, the load goes ahead.
    if (AllAdsHandler* all = AllAdsHandler::instance.get();
        all && all->IsRewardVideoRequested && rewardedVideoAd)
        return; // ours may be the one on screen; a load now would drop its close
    rewardedVideoAd = true;
    const Ref<FacebookAdHandler> self(this);
    network_->load(Format::Rewarded,
                   {.loaded =
                        [self] {
                            if (!self) return;
                            self->IsRewardLoaded = true;
                            // A newly loaded video starts as not earned, so a reward flag left
                            // from an earlier one cannot pay for it.
                            self->IsVideoRewarded = false;
                            Log::info("FBRewardedVideo ad loaded.");
                        },
                    .failed =
                        [self](const std::string& error) {
                            if (!self) return;
                            self->rewardedVideoAd = false;
                            Log::info("FBRewardedVideo ad failed to load with error: " + error);
                        },
                    .opened = {},
                    .rewarded =
                        [self] {
                            if (!self) return;
                            // The reward is only noted here. Payment waits for the closed
                            // callback, which reads this flag.
                            self->IsVideoRewarded = true;
                            Log::info("FBRewardedVideo ad validated by server");
                        },
                    .closed =
                        [self] {
                            if (!self) return;
                            Log::info("FBRewardedVideo ad did close.");
                            if (!self->IsVideoRewarded)
                                Log::info("FBRewardedVideo ad not validated, or no response from server");
                            // The result is copied before the flags are reset. AdManager is told
                            // last, when the shared flag is clear and the old ad is disposed, so a
                            // new video asked for from that call is not turned away as still on
                            // screen.
                            const bool rewarded = self->IsVideoRewarded;
                            self->IsVideoRewarded = false;
                            self->rewardedVideoAd = false;
                            if (AllAdsHandler* all = AllAdsHandler::instance.get())
                                all->IsRewardVideoRequested = false;
                            if (self->network_) self->network_->dispose(Format::Rewarded);
                            // only a video watched to its reward pays: an early close is not a watch
                            if (AdManager* ad = AdManager::instance.get())
                                ad->VideoWatchedSuccessfully(rewarded);
                        }});
}

void FacebookAdHandler::ShowFBRewardBasedVideo() {
    AllAdsHandler* all = AllAdsHandler::instance.get();
    // The check comes before show, so a second press while either network's video is up neither
    // starts another nor falls back to the other network.
    if (all && all->IsRewardVideoRequested) {
        Log::info("-------- ShowFBRewardBasedVideo is returning ISRewardVideoRequested true");
        return;
    }
    if (IsRewardLoaded && network_ && network_->show(Format::Rewarded)) {
        // Raised only after show has succeeded. When it fails, the flag is still false, which
        // leaves the other network free to start its video below.
        if (all) all->IsRewardVideoRequested = true;
        IsRewardLoaded = false;
        AdManager::writeMarker("FB_Reward");
        return;
    }
    Log::info("FB Interstitial Ad not loaded!");
    if (all) all->ShowOtherRewardedAd();
}

} // namespace mk
