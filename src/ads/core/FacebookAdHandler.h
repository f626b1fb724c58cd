/*
 * Declares a component that is the sole owner of an AdNetwork, lends it out as a plain pointer,
 * and keeps its loaded and rewarded state in public flags that other code can both read and write.
 */
#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class AdNetwork;

/// The ad network wrapper of the first scene for network 4.
class FacebookAdHandler : public Behaviour {
    MK_COMPONENT(FacebookAdHandler, Behaviour)
public:
    FacebookAdHandler();
    // Declared by hand because the unique_ptr member rules out a default copy.
    FacebookAdHandler(const FacebookAdHandler& other);
    ~FacebookAdHandler() override;

    bool interstitialAd = false;
    bool rewardedVideoAd = false;
    bool IsInterstitialLoaded = false;
    bool IsRewardLoaded = false;
    static Ref<FacebookAdHandler> instance;
    bool IsVideoRewarded = false;

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

    /// Starts the network (once).
    void InitAdTypes();
    void LoadFBInterstitial();
    void ShowFBInterstitial();
    void LoadFBRewardedVideo();
    void ShowFBRewardBasedVideo();

    // Ownership stays here; the result is null while no network is held.
    AdNetwork* network() const { return network_.get(); }

private:
    std::unique_ptr<AdNetwork> network_;
};

} // namespace mk
