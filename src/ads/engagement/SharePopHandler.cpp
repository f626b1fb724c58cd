#include "ads/engagement/SharePopHandler.h"

#include "ads/core/AdManager.h"
#include "ads/engagement/PopupGate.h"
#include "ads/engagement/PopupMotion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Text.h"

namespace mk {

Ref<SharePopHandler> SharePopHandler::instance;

MK_STATIC_RESET {
    SharePopHandler::instance = nullptr;
}

MK_METHODS(SharePopHandler, MK_METHOD(SharePopHandler, Open), MK_METHOD(SharePopHandler, Close),
           MK_METHOD(SharePopHandler, ShareClick))

void SharePopHandler::onCreate() {
    instance = this;
    gameObject()->setActive(false);
}

void SharePopHandler::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void SharePopHandler::onDisable() {
    asked_ = false; // however it closed, it may be offered again
}

void SharePopHandler::Open() {
    if (asked_) return;
    asked_ = true;
    Ref<SharePopHandler> self = this;
    PopupGate::open([self] {
        if (SharePopHandler* me = self.get(); me && me->asked_) me->show();
    });
}

void SharePopHandler::show() {
    gameObject()->setActive(true);
    if (const AdManager* ad = AdManager::instance.get(); ad && !ad->ShareDesc.empty())
        setText(Desc, ad->ShareDesc);
    PopupMotion::dropIn(PopUp.get());
    PopupMotion::popCloseButton(CloseBtn.get());
}

void SharePopHandler::ShareClick() {
    if (!asked_) return; // a second tap of the one that closed it
    Prefs::setString("IsFBShared", "true");
    // The coins follow the share once it went out (a refused link earns nothing), once.
    if (AdManager* ad = AdManager::instance.get()) ad->FacebookShare(ad->ShareCoins);
    Close();
}

void SharePopHandler::Close() {
    asked_ = false;
    gameObject()->setActive(false);
}

} // namespace mk
