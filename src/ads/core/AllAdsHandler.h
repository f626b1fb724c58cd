#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

/// The ad network wrapper of the first scene: the shared switches and ids of the networks
/// that the common document sets.
class AllAdsHandler : public Behaviour {
    MK_COMPONENT(AllAdsHandler, Behaviour)
public:
    static Ref<AllAdsHandler> instance;
    /// 1 when the Facebook Audience Network is on; 0 on creation and when the ad manager starts.
    int IsFBAdsOn = 0;
    std::string FBInterstitialID = "1234567890123456_1234567890123456";
    std::string FBRewardedID = "1234567890123456_6543210987654321";
    /// 1 once the current interstitial request has used its one fallback.
    int RequestNextAdInFail = 0;

    void onCreate() override;
};

} // namespace mk
