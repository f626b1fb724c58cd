/*
 * Loads and shows interstitials and rewarded videos through one network object, and turns to
 * FacebookAdHandler when that network has nothing ready. A request hands the network a set of
 * callbacks that lead back into the Handle methods, and these keep the flags that later request
 * and show calls test. The network is created in onEnable and ticked from onUpdate, so a request
 * made earlier does nothing. A closed rewarded video reports its outcome to AdManager and requests
 * the next one at once, while a closed interstitial is only disposed and needs a new request.
 */
#include "ads/core/AllAdsHandler.h"

#include <algorithm>

#include "ads/core/AdManager.h"
#include "ads/core/FacebookAdHandler.h"
#include "ads/promo/VideoController.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/services/AdPolicy.h"
#include "platform/services/SandboxAdNetwork.h"

namespace mk {

Ref<AllAdsHandler> AllAdsHandler::instance;

MK_STATIC_RESET {
    AllAdsHandler::instance = nullptr;
}

MK_METHODS(AllAdsHandler)

namespace {
using Format = AdNetwork::Format;

// Without an AdManager no code counts as being in the rotation, so the fallback that depends on
// this stays off.
bool inRotation(int code) {
    const AdManager* ad = AdManager::instance.get();
    return ad && std::find(ad->RotationAdsList.begin(), ad->RotationAdsList.end(), code) !=
                     ad->RotationAdsList.end();
}

FacebookAdHandler* other() {
    return FacebookAdHandler::instance.get();
}

void toast(const std::string& text) {
    if (AdManager* ad = AdManager::instance.get()) ad->ShowToast(text);
    Log::info(text);
}
} // namespace

AllAdsHandler::AllAdsHandler() = default;
// Copies the ad unit ids only. The network object and the request flags belong to one component,
// so a copy starts without them and gets its own network in onEnable.
AllAdsHandler::AllAdsHandler(const AllAdsHandler& other)
    : Behaviour(other), AdmobAdUnitID(other.AdmobAdUnitID), AdmobRewardID(other.AdmobRewardID),
      FBInterstitialID(other.FBInterstitialID), FBRewardedID(other.FBRewardedID) {}
AllAdsHandler::~AllAdsHandler() = default;

void AllAdsHandler::onCreate() {
    instance = this;
    IsFBAdsOn = 0;
}

void AllAdsHandler::onEnable() {
    IsRequestedAdmobRewardBasedVideo = false;
    IsRewardVideoRequested = false;
    // Created once: disabling and enabling again clears the reward flags above but keeps the same
    // network object.
    if (!network_) network_ = std::make_unique<SandboxAdNetwork>(2, AdPolicy::forNetwork(2));
}

void AllAdsHandler::onUpdate() {
    if (network_) network_->tick();
}

void AllAdsHandler::InitAdTypes() {
    // onCreate sets the switch to 0, so it has to be set to 1 after that and before this call for
    // the other handler to be initialised.
    if (IsFBAdsOn != 1) return;
    if (FacebookAdHandler* fb = other()) fb->InitAdTypes();
}

void AllAdsHandler::CreateAdRequest() {
    Log::info("----- Admobe CreateAdRequest");
}

// Needs both the flag and a loaded ad: the flag is already true while a load is still running, and
// the network's answer tells the two apart.
bool AllAdsHandler::admobInterstitialLoaded() const {
    return AdmobInterstitial && network_ && network_->isLoaded(Format::Interstitial);
}

bool AllAdsHandler::admobRewardLoaded() const {
    return network_ && network_->isLoaded(Format::Rewarded);
}

void AllAdsHandler::RequestAdmobInterstitial() {
    Log::info("----------  Admob RequestInterstitial Ad 11111111");
    if (!network_) return;
    if (admobInterstitialLoaded()) {
        Log::info("------ Admob Ad Ready Already(interstitial) so returning");
        return;
    }
    // Set before load, so that a failure reported from inside that call would still leave the flag
    // false.
    AdmobInterstitial = true;
    CreateAdRequest();
    const Ref<AllAdsHandler> self(this);
    network_->load(Format::Interstitial, {.loaded =
                                              [self] {
                                                  if (self) self->HandleOnAdLoaded();
                                              },
                                          .failed =
                                              [self](const std::string& m) {
                                                  if (self) self->HandleOnAdFailedToLoad(m);
                                              },
                                          .opened =
                                              [self] {
                                                  if (self) self->HandleOnAdOpened();
                                              },
                                          .rewarded = {},
                                          .closed =
                                              [self] {
                                                  if (self) self->HandleOnAdClosed();
                                              }});
}

void AllAdsHandler::HandleOnAdLoaded() {
    Log::info("------- Admob HandleAdLoaded event received");
}

// Clears the failed ad first, then lets the other handler load an interstitial, if takeFallback
// still allows it.
void AllAdsHandler::HandleOnAdFailedToLoad(const std::string& message) {
    Log::info("------- Admob HandleFailedToReceiveAd event received with message: " + message);
    if (network_) network_->dispose(Format::Interstitial);
    AdmobInterstitial = false;
    if (takeFallback(4))
        if (FacebookAdHandler* fb = other()) fb->LoadFBInterstitial();
}

// Grants at most one fallback until RequestNextAdInFail is 0 again. The turn is used up even when
// the code is not in the rotation: with the list 1, 2, 3 and code 4, the first failure sets the
// flag and returns false, and later failures stop at the first line.
bool AllAdsHandler::takeFallback(int code) {
    if (RequestNextAdInFail != 0) return false;
    RequestNextAdInFail = 1;
    return inRotation(code);
}

void AllAdsHandler::HandleOnAdOpened() {
    Log::info("------- Admob HandleAdOpened event received");
}

void AllAdsHandler::HandleOnAdClosed() {
    Log::info("------- Admob HandleAdClosed event received");
    if (network_) network_->dispose(Format::Interstitial);
    AdmobInterstitial = false;
}

void AllAdsHandler::HandleOnAdLeftApplication() {
    Log::info("------- Admob HandleAdLeftApplication event received");
}

void AllAdsHandler::ShowAdmobInterstitial() {
    // The loaded check comes first because it also proves that network_ is not null. The marker is
    // written only when show succeeds.
    if (admobInterstitialLoaded() && network_->show(Format::Interstitial)) {
        if (AdManager* ad = AdManager::instance.get())
            AdManager::writeMarker("Admob_Normal_" + ad->CurrentPageName);
        return;
    }
    FacebookAdHandler* fb = other();
    if (fb && fb->IsInterstitialLoaded) {
        Log::info("---------- Show Facebook Interstitial Ad call.. as Admob not ready");
        fb->ShowFBInterstitial();
    }
}

// Never turns to FacebookAdHandler, so a caller there cannot be sent back to itself in a circle.
void AllAdsHandler::ShowOtherInterstitialAd() {
    if (admobInterstitialLoaded() && network_->show(Format::Interstitial)) return;
    Log::info("------ No ads to show");
}

void AllAdsHandler::RequestAdmobRewardBasedVideo() {
    if (!network_) return;
    // The flag covers a load in progress as well as a finished one, so a second request cannot
    // start until a failure, reward, close or onEnable clears it.
    if (IsRequestedAdmobRewardBasedVideo) {
        Log::info("---- Request Admob Reward based video alreay loaded so returing");
        return;
    }
    IsRequestedAdmobRewardBasedVideo = true;
    CreateAdRequest();
    const Ref<AllAdsHandler> self(this);
    network_->load(Format::Rewarded, {.loaded =
                                          [self] {
                                              if (self) self->HandleRewardBasedVideoLoaded();
                                          },
                                      .failed =
                                          [self](const std::string& m) {
                                              if (self) self->HandleRewardBasedVideoFailedToLoad(m);
                                          },
                                      .opened =
                                          [self] {
                                              if (!self) return;
                                              self->HandleRewardBasedVideoOpened();
                                              self->HandleRewardBasedVideoStarted();
                                          },
                                      .rewarded =
                                          [self] {
                                              // The type and amount here only reach the log; the
                                              // player's grant depends on the bool passed to
                                              // AdManager at close.
                                              if (self) self->HandleRewardBasedVideoRewarded("coins", 1);
                                          },
                                      .closed =
                                          [self] {
                                              if (self) self->HandleRewardBasedVideoClosed();
                                          }});
}

void AllAdsHandler::HandleRewardBasedVideoLoaded() {
    Log::info("------- Admob HandleRewardBasedVideoLoaded event received");
}

void AllAdsHandler::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::info("------- Admob HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    // Must be cleared before the retry, which would otherwise return at its own guard.
    IsRequestedAdmobRewardBasedVideo = false;
    // Allows one retry: the first failure moves the count from 0 to 1 and requests again, a second
    // finds 1 and stops. Only a reward or a close sets it back to 0.
    if (RequestCount == 0) {
        RequestCount = 1;
        RequestAdmobRewardBasedVideo();
    }
}

void AllAdsHandler::HandleRewardBasedVideoOpened() {
    IsVideoRewarded = false;
}

void AllAdsHandler::HandleRewardBasedVideoStarted() {
    IsVideoRewarded = false;
}

void AllAdsHandler::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
    Log::info("------- Admob HandleRewardBasedVideoRewarded event received for " + std::to_string(amount) +
              " " + type);
    IsVideoRewarded = true;
    RequestCount = 0;
    IsRequestedAdmobRewardBasedVideo = false;
    // the card is still up until its close; the flag keeps a second video off it
}

void AllAdsHandler::HandleRewardBasedVideoClosed() {
    Log::info("------- Admob HandleRewardBasedVideoClosed event received");
    // The result is saved and the flags are cleared before AdManager is told, so a video it asks
    // for in response is not refused because of the one that just closed.
    const bool rewarded = IsVideoRewarded;
    IsVideoRewarded = false;
    RequestCount = 0;
    IsRequestedAdmobRewardBasedVideo = false;
    IsRewardVideoRequested = false;
    if (AdManager* ad = AdManager::instance.get()) ad->VideoWatchedSuccessfully(rewarded);
    // If AdManager's response has already requested a video, this call returns at the guard.
    RequestAdmobRewardBasedVideo();
}

void AllAdsHandler::HandleRewardBasedVideoLeftApplication() {
    Log::info("------- Admob HandleRewardBasedVideoLeftApplication event received");
}

void AllAdsHandler::ShowAdmobRewardBasedVideo() {
    Log::info(std::string("--------- ShowAdmobRewardBasedVideo isloaded=") +
              (admobRewardLoaded() ? "True" : "False"));
    // Tested before the fallback too, so the other handler's video is not started while this one
    // is still open.
    if (IsRewardVideoRequested) {
        Log::info("-------- ShowAdmobRewardBasedVideo is returning ISRewardVideoRequested true");
        return;
    }
    if (admobRewardLoaded() && network_->show(Format::Rewarded)) {
        IsRewardVideoRequested = true;
        AdManager::writeMarker("Admob_Reward");
        return;
    }
    FacebookAdHandler* fb = other();
    if (fb && fb->IsRewardLoaded) {
        Log::info("---------- Show Facebook RewardBased Video call.. as Admob not ready ");
        fb->ShowFBRewardBasedVideo();
        return;
    }
    toast("--------- Video not ready to display");
}

// Unlike ShowAdmobRewardBasedVideo, it has no fallback and writes no marker, and a video that is
// still open leads to the toast instead of a silent return.
void AllAdsHandler::ShowOtherRewardedAd() {
    if (!IsRewardVideoRequested && admobRewardLoaded() && network_->show(Format::Rewarded)) {
        IsRewardVideoRequested = true;
        return;
    }
    toast("Video not ready to display");
}

// Tries a ready promo clip first, then the network's interstitial, then the other handler's; if
// none is available, nothing is shown.
void AllAdsHandler::ShowGameAd() {
    VideoController* video = VideoController::_instance.get();
    AdManager* ad = AdManager::instance.get();
    if (video && ad) {
        if (const std::string file = video->readyFile(); !file.empty()) {
            video->Start_VideoClip(file);
            // Moves on only after a clip has started, so an empty file name leaves the position
            // unchanged for the next call.
            ad->setNextGameAdIndex();
            return;
        }
    }
    if (admobInterstitialLoaded() && network_->show(Format::Interstitial)) return;
    FacebookAdHandler* fb = other();
    if (fb && fb->IsInterstitialLoaded) fb->ShowFBInterstitial();
}

} // namespace mk
