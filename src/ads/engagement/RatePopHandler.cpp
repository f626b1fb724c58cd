#include "ads/engagement/RatePopHandler.h"

#include "ads/core/AdManager.h"
#include "ads/engagement/PopupGate.h"
#include "ads/engagement/PopupMotion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Settings.h"
#include "platform/services/SystemBrowser.h"
#include "platform/ui/Text.h"

namespace mk {

Ref<RatePopHandler> RatePopHandler::instance;
RatePopHandler::RateSuccessCheck RatePopHandler::RateSuccessCallBack;

MK_STATIC_RESET {
    RatePopHandler::instance = nullptr;
    RatePopHandler::RateSuccessCallBack.removeAllListeners();
}

MK_METHODS(RatePopHandler, MK_METHOD(RatePopHandler, Open), MK_METHOD(RatePopHandler, Close),
           MK_METHOD(RatePopHandler, StarClick), MK_METHOD(RatePopHandler, RateClick),
           MK_METHOD(RatePopHandler, ThankYouClick))

void RatePopHandler::onCreate() {
    instance = this;
    gameObject()->setActive(false);
    Ref<RatePopHandler> self = this;
    Program::current().scenes().addLoadedListener(*this, [self](const std::string&) {
        if (RatePopHandler* me = self.get()) me->sceneLoaded();
    });
}

void RatePopHandler::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

PopupSeat::Popup RatePopHandler::seat() {
    Ref<RatePopHandler> self = this;
    return {.open =
                [self](PopupSeat::Closed closed) {
                    if (RatePopHandler* me = self.get()) {
                        // asked again while up: one close answers both
                        me->closed_ = [first = std::move(me->closed_), closed = std::move(closed)] {
                            if (first) first();
                            if (closed) closed();
                        };
                        me->Open();
                    } else if (closed) {
                        closed();
                    }
                },
            .close =
                [self] {
                    if (RatePopHandler* me = self.get()) me->Close();
                },
            .active = [self] { return self && self->asked_; }};
}

void RatePopHandler::Open() {
    if (asked_) return; // up or on its way: one popup, one close
    asked_ = true;
    Ref<RatePopHandler> self = this;
    // The flow that waits on it belongs to this scene: a scene that goes first takes it along.
    PopupGate::open(
        [self] {
            if (RatePopHandler* me = self.get(); me && me->asked_) me->show();
        },
        [self] {
            if (RatePopHandler* me = self.get(); me && me->asked_) me->Close();
        });
}

void RatePopHandler::show() {
    gameObject()->setActive(true);
    for (const Ref<GameObject>& star : FillStars) setActive(star, false);
    setActive(ThankYouBtn, false);
    setActive(RateBtn, false);
    if (const AdManager* ad = AdManager::instance.get(); ad && !ad->RateDesc.empty())
        setText(Desc, ad->RateDesc);
    PopupMotion::dropIn(PopUp.get());
}

void RatePopHandler::StarClick(int StarCount) {
    setActive(ThankYouBtn, false);
    setActive(RateBtn, false);
    for (int i = 0; i < StarCount && i < static_cast<int>(FillStars.size()); ++i)
        setActive(FillStars[static_cast<std::size_t>(i)], true);
    setActive(StarCount >= 4 ? RateBtn : ThankYouBtn, true);
}

void RatePopHandler::rated() {
    Prefs::setString("IsRated", "true");
    if (!RateSuccessCallBack.empty()) RateSuccessCallBack.invoke({}, this);
}

void RatePopHandler::RateClick() {
    if (!asked_) return; // a second tap of the one that closed it
    SystemBrowser::open("market://details?id=" + Settings::getString("bundle-id"));
    if (AdManager* ad = AdManager::instance.get(); ad && ad->RateCoins > 0)
        ad->AddCoinsWithDelay(2, ad->RateCoins, AdManager::RewardDescType::Rating);
    rated();
    Close();
}

void RatePopHandler::ThankYouClick() {
    if (!asked_) return;
    rated();
    Close();
}

void RatePopHandler::Close() {
    finish();
    gameObject()->setActive(false);
}

void RatePopHandler::onDisable() {
    // switched off from outside (closing every popup): whoever waits goes on all the same
    finish();
}

void RatePopHandler::finish() {
    if (!asked_) return; // closed already: whoever waited went on then
    asked_ = false;
    PopupSeat::Closed closed = std::move(closed_);
    closed_ = nullptr;
    if (closed)
        closed();
    else if (AdManager* ad = AdManager::instance.get())
        ad->RatePopupCheckDone();
}

void RatePopHandler::sceneLoaded() {
    // up over the scene that asked for it: that scene's flow is gone, and it goes on (to nothing) once
    if (gameObject()->activeSelf()) {
        Log::info("The rating popup closes with its scene");
        Close();
    }
}

} // namespace mk
