/*
 * Runs the reward page in two steps: Open moves the panel in and grows the claim button, then a
 * claim shrinks that button away, grows the continue button in and pays the coins. The flag paid_
 * links the steps and allows one payment in the life of this object. The object hides itself at
 * creation and is reached through the static Instance.
 */
#include "ads/engagement/NotificationRewardHandler.h"

#include "game/session/StoreManager.h"
#include "game/session/UpdateMyCoins.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace mk {

Ref<NotificationRewardHandler> NotificationRewardHandler::Instance;

MK_STATIC_RESET {
    NotificationRewardHandler::Instance = nullptr;
}

MK_METHODS(NotificationRewardHandler, MK_METHOD(NotificationRewardHandler, Open),
           MK_METHOD(NotificationRewardHandler, ClaimBtnClick),
           MK_METHOD(NotificationRewardHandler, ContinueBtnClick),
           MK_METHOD(NotificationRewardHandler, Close))

namespace {

// The page is an overlay, which stills the game's time: its tweens run on unscaled time.
void growIn(GameObject* button, float delay) {
    if (!button) return;
    Tween::scaleFrom(button, {{"x", 0.0f},
                              {"y", 0.0f},
                              {"time", 0.4f},
                              {"delay", delay},
                              {"islocal", true},
                              {"easetype", Ease::spring},
                              {"ignoretimescale", true}});
}

} // namespace

void NotificationRewardHandler::onCreate() {
    Instance = this;
    gameObject()->setActive(false);
}

void NotificationRewardHandler::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void NotificationRewardHandler::Open() {
    gameObject()->setActive(true);
    if (GameObject* panel = PopUp.get()) {
        panel->transform()->setLocalPosition({0, 0, 0});
        Tween::moveFrom(panel,
                        {{"y", 1000.0f}, {"time", 0.4f}, {"islocal", true}, {"easetype", Ease::spring}});
    }
    // Zero scale keeps the button out of sight, while it stays active, until ClaimBtnClick grows
    // it in.
    if (GameObject* cont = ContinueBtn.get()) cont->transform()->setLocalScale({0, 0, 0});
    if (GameObject* claim = ClaimBtn.get()) {
        claim->transform()->setLocalScale({1, 1, 1});
        if (auto* b = claim->getComponent<Button>()) b->setInteractable(!paid_);
        growIn(claim, 0.4f);
    }
}

void NotificationRewardHandler::ClaimBtnClick() {
    if (GameObject* claim = ClaimBtn.get()) {
        // A click can land while the grow tween from Open is still waiting or running, up to 0.8 s
        // after opening; it is stopped so that two tweens do not drive the same scale.
        Tween::stop(claim);
        if (auto* b = claim->getComponent<Button>()) b->setInteractable(false);
        // Starts 0.4 s after the click and lasts 0.4 s, the same span in which the continue button
        // grows in.
        Tween::scaleTo(claim, {{"x", 0.0f},
                               {"y", 0.0f},
                               {"time", 0.4f},
                               {"delay", 0.4f},
                               {"islocal", true},
                               {"easetype", Ease::easeInBack},
                               {"ignoretimescale", true}});
    }
    if (GameObject* cont = ContinueBtn.get()) {
        Tween::stop(cont);
        // Open left this button at zero scale. Full size is set first because growIn names only
        // the scale to start from.
        cont->transform()->setLocalScale({1, 1, 1});
        growIn(cont, 0.4f);
    }
    if (paid_) {
        Log::info("Notification reward already claimed this launch");
        return;
    }
    // Set before the coins are added, so a further call ends at the check above.
    paid_ = true;
    StoreManager::ADDCOINS(kRewardCoins);
    // The coins are added whether or not a counter exists; only its update depends on one.
    if (UpdateMyCoins* counter = UpdateMyCoins::Obj.get()) counter->UpdateCoins();
}

void NotificationRewardHandler::ContinueBtnClick() {
    gameObject()->setActive(false);
}

} // namespace mk
