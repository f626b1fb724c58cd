#include "ads/engagement/ExitPopHandler.h"

#include "ads/core/AdManager.h"
#include "ads/engagement/PopupMotion.h"
#include "ads/promo/WebViewController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/input/Input.h"
#include "platform/services/AppLifecycle.h"
#include "platform/services/OverlayService.h"
#include "platform/services/WebViewBridge.h"
#include "platform/services/WebViewRules.h"
#include "platform/ui/BackKeyButton.h"

namespace mk {

Ref<ExitPopHandler> ExitPopHandler::instance;

MK_STATIC_RESET {
    ExitPopHandler::instance = nullptr;
}

MK_METHODS(ExitPopHandler, MK_METHOD(ExitPopHandler, YesClick), MK_METHOD(ExitPopHandler, NoClick))

void ExitPopHandler::onCreate() {
    instance = this;
    hide();
}

void ExitPopHandler::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void ExitPopHandler::onUpdate() {
    // the exit page was asked for but the web view turned out unable to start: ask here
    if (WebViewController* web = WebViewController::instance.get();
        web && web->showExitView && !WebViewBridge::current().available()) {
        web->unityhideWebView("");
        show();
    }
    if (Input::backButtonDown()) backPressed();
}

void ExitPopHandler::backPressed() {
    WebViewController* web = WebViewController::instance.get();
    const bool webOnScreen = web && (web->showWebView || web->showExitView);
    // closed from outside (all popups closed at once) it is no longer shown
    if (const GameObject* root = ExitInNoNet.get(); isNativeExtiOpened && !(root && root->activeSelf()))
        isNativeExtiOpened = false;
    // a web page on screen goes first, with an exit link or without
    if (webOnScreen) {
        web->BackPressedAction();
        return;
    }
    if (isNativeExtiOpened) {
        hide();
        return;
    }
    if (OverlayService::current().back() || BackKeyButton::press()) return;
    const AdManager* ad = AdManager::instance.get();
    // an exit link that is no web address would open nothing: the game's own popup asks then
    WebViewBridge& bridge = WebViewBridge::current();
    if (web && ad && ad->isWifi_OR_Data_Availble() && WebViewRules::isWebAddress(ad->ExitLink) &&
        bridge.available()) {
        web->BackPressedAction();
        if (bridge.available()) return;
        // the web view could not start for this page: the question is asked here after all
        web->unityhideWebView("");
    }
    show();
}

void ExitPopHandler::show() {
    setActive(ExitInNoNet, true);
    PopupMotion::dropIn(PopUp.get());
    // the yes after 0.4 s, the no after 0.5 s
    PopupMotion::growIn(YesBtn.get(), 0.5f, 0.4f);
    PopupMotion::growIn(NoBtn.get(), 0.5f, 0.5f);
    isNativeExtiOpened = true;
}

void ExitPopHandler::hide() {
    setActive(ExitInNoNet, false);
    isNativeExtiOpened = false;
}

void ExitPopHandler::YesClick() {
    AppLifecycle::current().finish();
}

void ExitPopHandler::NoClick() {
    hide();
}

} // namespace mk
