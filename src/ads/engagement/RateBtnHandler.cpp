/*
 * Ties a button's usable state to the saved "IsRated" flag and to the rating popup's success
 * event. onStart reads the flag once and binds the click only when the player has not rated. While
 * enabled, the component also listens for a rating, so the button goes dead without a restart.
 */
#include "ads/engagement/RateBtnHandler.h"

#include "ads/core/AdManager.h"
#include "ads/engagement/RatePopHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/ui/Button.h"

namespace mk {

MK_METHODS(RateBtnHandler, MK_METHOD(RateBtnHandler, RateClicked), MK_METHOD(RateBtnHandler, SuccessCallBack))

void RateBtnHandler::onEnable() {
    // 0 means not listening; the guard keeps one registration per enable, which onDisable can then
    // remove.
    if (listener_ != 0) return;
    Ref<RateBtnHandler> self = this;
    listener_ = RatePopHandler::RateSuccessCallBack.addListener([self] {
        if (RateBtnHandler* me = self.get()) me->SuccessCallBack();
    });
}

void RateBtnHandler::onDisable() {
    RatePopHandler::RateSuccessCallBack.removeListener(listener_);
    listener_ = 0;
}

void RateBtnHandler::onStart() {
    Button* button = getComponent<Button>();
    if (!button) {
        Log::warn("RateBtnHandler on " + gameObject()->name() + " has no button");
        return;
    }
    if (Prefs::getString("IsRated", "false") == "true") {
        button->setInteractable(false);
        return;
    }
    button->setInteractable(true);
    // The method is bound by its name as text, so renaming RateClicked means changing this string
    // too.
    button->onClick().addPersistent(this, "RateClicked");
}

void RateBtnHandler::RateClicked() {
    if (AdManager* ad = AdManager::instance.get()) ad->ShowRatePopUp();
}

void RateBtnHandler::SuccessCallBack() {
    if (Button* button = getComponent<Button>()) button->setInteractable(false);
}

} // namespace mk
