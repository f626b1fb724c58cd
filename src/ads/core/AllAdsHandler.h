#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class AdNetwork;

/// The ad network wrapper of the first scene for network 2, the house video turn and the
/// flags both networks share.
class AllAdsHandler : public Behaviour {
    MK_COMPONENT(AllAdsHandler, Behaviour)
public:
    AllAdsHandler();
    AllAdsHandler(const AllAdsHandler& other);
    ~AllAdsHandler() override;

    /// Network 2's interstitial is loading or loaded (none between a failure or close and the next request).
    bool AdmobInterstitial = false;
    std::string AdmobAdUnitID = "sandbox-2-interstitial";
    std::string AdmobRewardID = "sandbox-2-rewarded";
    static Ref<AllAdsHandler> instance;
    bool IsRequestedAdmobRewardBasedVideo = false;
    /// A rewarded video of either network is on screen; no other may start.
    bool IsRewardVideoRequested = false;
    bool IsVideoRewarded = false;
    /// 1 once the current interstitial request has used its one fallback.
    int RequestNextAdInFail = 0;
    /// 1 when the Facebook Audience Network is on; 0 on creation and when the ad manager starts.
    int IsFBAdsOn = 0;
    std::string FBInterstitialID = "1234567890123456_1234567890123456";
    std::string FBRewardedID = "1234567890123456_6543210987654321";
    int RequestCount = 0;

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

    void InitAdTypes();
    void CreateAdRequest();
    void RequestAdmobInterstitial();
    void RequestAdmobRewardBasedVideo();
    void ShowAdmobInterstitial();
    void ShowAdmobRewardBasedVideo();
    void ShowGameAd();
    void ShowOtherInterstitialAd();
    void ShowOtherRewardedAd();
    bool admobInterstitialLoaded() const;
    bool admobRewardLoaded() const;
    /// After a failed interstitial load: whether network `code` should be asked instead. Each
    /// request gets one such turn, used up here whether or not `code` is in the rotation.
    bool takeFallback(int code);

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleRewardBasedVideoLeftApplication();

    /// The network behind code 2 (made when first active).
    AdNetwork* network() const { return network_.get(); }

private:
    std::unique_ptr<AdNetwork> network_;
};

} // namespace mk
