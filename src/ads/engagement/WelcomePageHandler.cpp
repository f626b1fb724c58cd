/*
 * Shows the welcome page, pays its gift and reports when it closes. The start opens it through
 * seat(), which stores a callback in closed_; claiming and accepting both end in Close, which runs
 * that callback or, without one, loads the first scene. The claim and the acceptance are saved
 * under separate keys, so claiming alone does not record an acceptance.
 */
#include "ads/engagement/WelcomePageHandler.h"

#include "ads/core/AdManager.h"
#include "ads/core/IAPCallbacksHandler.h"
#include "ads/engagement/PopupMotion.h"
#include "game/session/StoreManager.h"
#include "game/session/UpdateMyCoins.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/StaticReset.h"
#include "platform/services/AppLifecycle.h"
#include "platform/ui/Button.h"

namespace mk {

Ref<WelcomePageHandler> WelcomePageHandler::instance;

MK_STATIC_RESET {
    WelcomePageHandler::instance = nullptr;
}

MK_METHODS(WelcomePageHandler, MK_METHOD(WelcomePageHandler, Open), MK_METHOD(WelcomePageHandler, Close),
           MK_METHOD(WelcomePageHandler, claimBtnClick), MK_METHOD(WelcomePageHandler, Acceptbuttonclicked),
           MK_METHOD(WelcomePageHandler, Closeappclicked), MK_METHOD(WelcomePageHandler, Termsbuttonclicked),
           MK_METHOD(WelcomePageHandler, Privacypolicyclicked))

namespace {
bool giftClaimed() {
    return Prefs::getString(WelcomePageHandler::kClaimedKey, "false") == "true";
}
void setClaimable(const Ref<GameObject>& claim, bool on) {
    if (GameObject* go = claim.get())
        if (auto* b = go->getComponent<Button>()) b->setInteractable(on);
}
} // namespace

void WelcomePageHandler::onCreate() {
    instance = this;
    // Hidden until Open; the instance is set first so the page can be found while inactive.
    gameObject()->setActive(false);
}

void WelcomePageHandler::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void WelcomePageHandler::Open() {
    Log::error("----------- welcomegift open");
    gameObject()->setActive(true);
    // a gift claimed in an earlier run stays claimed, whatever ended that run
    setClaimable(ClaimBtn, !giftClaimed());
    PopupMotion::dropIn(PopUp.get());
}

void WelcomePageHandler::Close() {
    gameObject()->setActive(false);
    // closed_ is emptied before the call, so the callback runs once and may open the page again
    // with a new one without it being wiped afterwards.
    if (PopupSeat::Closed closed = std::exchange(closed_, nullptr)) {
        closed();
        return;
    }
    if (AdManager* ad = AdManager::instance.get()) ad->LoadFirstScene();
}

void WelcomePageHandler::claimBtnClick() {
    // Checked again here, not just on the button, so a second call pays nothing. With no ad
    // manager the amount is unknown: nothing is paid or marked, and the gift can still be claimed
    // on a later opening.
    if (giftClaimed()) {
        Log::info("The welcome gift was claimed already; nothing paid");
    } else if (const AdManager* ad = AdManager::instance.get()) {
        const int coins = ad->WelcomeGiftReward;
        // the claim and its coins reach the disk as one: a run killed here pays once or not at all
        Prefs::Together together;
        Prefs::setString(kClaimedKey, "true");
        if (IAPCallbacksHandler* iap = IAPCallbacksHandler::instance.get()) {
            // The coins must be added inside this block, while `together` lives, to be saved with
            // the claim.
            iap->AddCoins(coins, AdManager::RewardDescType::WelcomeGift, AdManager::RewardType::WelcomeGift);
        } else {
            // Without the purchase handler the coins go straight to the store, and the counter on
            // screen has to be refreshed by hand.
            StoreManager::ADDCOINS(coins);
            if (UpdateMyCoins* counter = UpdateMyCoins::Obj.get()) counter->UpdateCoins();
        }
    }
    setClaimable(ClaimBtn, false);
    Close();
}

void WelcomePageHandler::Acceptbuttonclicked() {
    Prefs::setString("IsGotWelcomeGift", "true");
    Close();
}

void WelcomePageHandler::Closeappclicked() {
    AppLifecycle::current().finish();
}

void WelcomePageHandler::Termsbuttonclicked() {
    if (AdManager* ad = AdManager::instance.get()) ad->Termsofserviceuttonfunction();
}

void WelcomePageHandler::Privacypolicyclicked() {
    if (AdManager* ad = AdManager::instance.get()) ad->Privacypolicybuttonfunction();
}

PopupSeat::Popup WelcomePageHandler::seat() {
    Ref<WelcomePageHandler> self = this;
    // Given by position: open, close, active. Each holds a Ref and checks it, as the seat may
    // outlive the page.
    return {
        [self](PopupSeat::Closed closed) {
            if (WelcomePageHandler* me = self.get()) {
                me->closed_ = std::move(closed);
                me->Open();
            } else if (closed) {
                // With the page gone there is nothing to close later, so the waiting flow is
                // released at once.
                closed();
            }
        },
        [self] {
            if (WelcomePageHandler* me = self.get()) me->Close();
        },
        [self] {
            const WelcomePageHandler* me = self.get();
            return me && me->gameObject()->activeInHierarchy();
        },
    };
}

} // namespace mk
