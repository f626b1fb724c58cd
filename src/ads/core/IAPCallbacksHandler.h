#pragma once
#include "ads/core/AdManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

/// Pays the framework's coin grants: reward videos shown through AdManager::ShowRewardVideo,
/// and the coins of the gift, rating, sharing and social actions.
class IAPCallbacksHandler : public Behaviour {
    MK_COMPONENT(IAPCallbacksHandler, Behaviour)
public:
    static Ref<IAPCallbacksHandler> instance;

    void onCreate() override;
    void onDestroy() override;
    /// Pays the reward AdManager::ShowRewardVideo recorded, when the video was watched to it.
    void VideoRewardCallback(bool isRewarded);
    /// Adds to the saved balance, refreshes the coin counter, and opens the coin-claim popup
    /// for every kind but the welcome gift and the watch-again video.
    void AddCoins(int coins, AdManager::RewardDescType rewardDescType, AdManager::RewardType rewardType);
};

} // namespace mk
