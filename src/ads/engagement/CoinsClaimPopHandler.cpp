/*
 * Shows a coin grant in a popup and lets the player earn more by watching a reward video. Open()
 * goes through PopupGate to show(), which fills the texts and starts the motions.
 * WatchVideoClick() asks the ad manager for a video, and the answer reaches videoAnswered(), which
 * grants the coins and closes the popup. Both callbacks hold a Ref and check it before use, since
 * the popup may be gone by the time they run.
 */
#include "ads/engagement/CoinsClaimPopHandler.h"

#include <string>

#include "ads/core/IAPCallbacksHandler.h"
#include "ads/engagement/PopupGate.h"
#include "ads/engagement/PopupMotion.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Text.h"

namespace mk {

Ref<CoinsClaimPopHandler> CoinsClaimPopHandler::instance;

MK_STATIC_RESET {
    CoinsClaimPopHandler::instance = nullptr;
}

MK_METHODS(CoinsClaimPopHandler, MK_METHOD(CoinsClaimPopHandler, Close),
           MK_METHOD(CoinsClaimPopHandler, WatchVideoClick))

void CoinsClaimPopHandler::onCreate() {
    instance = this;
    // The popup starts hidden but stays reachable through instance, so Open() can show it later.
    gameObject()->setActive(false);
}

void CoinsClaimPopHandler::onDestroy() {
    // Clears the pointer only while it still names this object, so a popup created later keeps its
    // registration.
    if (instance.get() == this) instance = nullptr;
}

const char* CoinsClaimPopHandler::thanksLine(AdManager::RewardDescType rewardType) {
    using D = AdManager::RewardDescType;
    switch (rewardType) {
    case D::WelcomeGift:
        // Null makes show() skip setText(), so Desc keeps the text it already has.
        return nullptr;
    case D::WatchVideo:
        return "Thank you for Watching!";
    case D::Sharing:
        return "Thank you for Sharing!";
    case D::Rating:
        return "Thank you for Rating!";
    case D::Notification:
    case D::Other:
        return "";
    }
    // Reached only by a value outside the listed enumerators.
    return "";
}

void CoinsClaimPopHandler::Open(int Coins, AdManager::RewardDescType rewardType) {
    Ref<CoinsClaimPopHandler> self = this;
    PopupGate::open([self, Coins, rewardType] {
        if (CoinsClaimPopHandler* me = self.get()) me->show(Coins, rewardType);
    });
}

void CoinsClaimPopHandler::show(int coins, AdManager::RewardDescType rewardType) {
    gameObject()->setActive(true);
    if (const char* line = thanksLine(rewardType)) setText(Desc, line);
    setText(RewardDesc, "Your reward " + std::to_string(coins) + " Coins");
    PopupMotion::dropIn(PopUp.get());
    PopupMotion::popCloseButton(CloseBtn.get());
}

void CoinsClaimPopHandler::WatchVideoClick() {
    AdManager* ad = AdManager::instance.get();
    // a video already on screen answers the tap that started it (the ad manager refuses this one)
    if (!ad || !gameObject()->activeSelf()) return;
    Ref<CoinsClaimPopHandler> self = this;
    ad->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (CoinsClaimPopHandler* me = self.get()) me->videoAnswered(rewarded);
    });
}

void CoinsClaimPopHandler::videoAnswered(bool rewarded) {
    AdManager* ad = AdManager::instance.get();
    if (!rewarded || !ad) return; // the popup stays
    // Read once, so the grant and the messages name the same amount.
    const int coins = ad->RewardToWatchAnotherVideo;
    // a watch-again grant opens no coin-claim popup of its own
    if (IAPCallbacksHandler* iap = IAPCallbacksHandler::instance.get())
        iap->AddCoins(coins, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::WatchVideoAgain);
    ad->ShowToast(std::to_string(coins) + " coins added successfully");
    Close();
    ad->ShowToast(std::to_string(coins) + " Coins added successfully");
}

void CoinsClaimPopHandler::Close() {
    gameObject()->setActive(false);
}

} // namespace mk
