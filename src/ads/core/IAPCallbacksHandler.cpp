/*
 * Turns finished reward videos and other coin grants into coins. VideoRewardCallback looks up the
 * reward kind that AdManager recorded and, for plain coins, calls AddCoins, which changes the
 * balance, refreshes the counter and may open the claim popup.
 */
#include "ads/core/IAPCallbacksHandler.h"

#include "ads/engagement/CoinsClaimPopHandler.h"
#include "game/session/StoreManager.h"
#include "game/session/UpdateMyCoins.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace mk {

Ref<IAPCallbacksHandler> IAPCallbacksHandler::instance;

MK_STATIC_RESET {
    IAPCallbacksHandler::instance = nullptr;
}

MK_METHODS(IAPCallbacksHandler)

void IAPCallbacksHandler::onCreate() {
    instance = this;
}

void IAPCallbacksHandler::onDestroy() {
    // A newer handler may have taken the slot in its onCreate. The comparison keeps this one from
    // clearing that registration when it goes.
    if (instance.get() == this) instance = nullptr;
}

void IAPCallbacksHandler::VideoRewardCallback(bool isRewarded) {
    if (!isRewarded) return;
    const AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    // Of the kinds handled here, Coins is the one that changes the balance. DoubleCoins and Resume
    // are only logged.
    switch (ad->VideoRewardType) {
    case AdManager::RewardType::Coins:
        Log::info("------ Give coins as reward");
        AddCoins(ad->VideoRewardCoins, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::Coins);
        break;
    case AdManager::RewardType::DoubleCoins:
        Log::info("----- Give Double coins as reward");
        break;
    case AdManager::RewardType::Resume:
        Log::info("----- Resume Game play");
        break;
    default:
        break;
    }
}

void IAPCallbacksHandler::AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                                   AdManager::RewardType rewardType) {
    // The balance is changed before the counter is refreshed, so the refresh comes when the new
    // amount is already in place.
    StoreManager::ADDCOINS(coins);
    if (UpdateMyCoins* counter = UpdateMyCoins::Obj.get()) counter->UpdateCoins();
    if (rewardType == AdManager::RewardType::WelcomeGift ||
        rewardType == AdManager::RewardType::WatchVideoAgain)
        return;
    if (CoinsClaimPopHandler* popup = CoinsClaimPopHandler::instance.get())
        popup->Open(coins, rewardDescType);
    else
        Log::info("The coin-claim popup is not in this build; skipped (" + std::to_string(coins) +
                  " coins, kind " + std::to_string(static_cast<int>(rewardDescType)) + ")");
}

} // namespace mk
