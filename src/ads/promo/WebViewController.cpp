#include "ads/promo/WebViewController.h"

#include "ads/core/AdManager.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "platform/services/AppLifecycle.h"
#include "platform/services/Settings.h"
#include "platform/services/SystemBrowser.h"
#include "platform/services/WebViewBridge.h"

namespace mk {

Ref<WebViewController> WebViewController::instance;

MK_STATIC_RESET {
    WebViewController::instance = nullptr;
}

MK_METHODS(WebViewController, MK_METHOD(WebViewController, SetToastObj),
           MK_METHOD(WebViewController, LoadDummyUrls), MK_METHOD(WebViewController, ShowToastMsg),
           MK_METHOD(WebViewController, ShowMoreGames), MK_METHOD(WebViewController, BackPressedAction),
           MK_METHOD(WebViewController, OpenLink), MK_METHOD(WebViewController, ExitApp),
           MK_METHOD(WebViewController, unityhideWebView))

namespace {

std::string link(std::string AdManager::*which) {
    const AdManager* ad = AdManager::instance.get();
    return ad ? ad->*which : std::string();
}

std::string bundleId() {
    return Settings::getString("bundle-id");
}

} // namespace

void WebViewController::onCreate() {
    instance = this;
}

void WebViewController::onStart() {
    SetToastObj();
}

void WebViewController::onDestroy() {
    if (instance.get() != this) return;
    instance = nullptr;
    if (Program::currentOrNull()) WebViewBridge::current().setReceiver(nullptr);
}

void WebViewController::SetToastObj() {
    WebViewBridge& bridge = WebViewBridge::current();
    bridge.callStatic("SetToastObj");
    bridge.setReceiver(
        [self = Ref<WebViewController>(this)](const std::string& message, const std::string& argument) {
            WebViewController* c = self.get();
            if (!c) return;
            if (message == "OpenLink")
                c->OpenLink(argument);
            else if (message == "ExitApp")
                c->ExitApp(argument);
            else if (message == "unityhideWebView")
                c->unityhideWebView(argument);
            else
                Log::warn("Web view: no bridge method for " + message);
        });
}

void WebViewController::LoadDummyUrls() {
    WebViewBridge& bridge = WebViewBridge::current();
    bridge.callStatic("LoadDummyExitView", {link(&AdManager::ExitLink)});
    bridge.callStatic("LoadDummyMoreGamesView", {link(&AdManager::MgLink)});
}

void WebViewController::ShowToastMsg(const std::string& msg) {
    Log::info("----------- callToShowToastMsg");
    WebViewBridge::current().callStatic("ShowToastMessage", {msg});
}

void WebViewController::ShowMoreGames() {
    showWebView = true;
    WebViewBridge::current().callStatic("showMoreGamesView", {link(&AdManager::MgLink), bundleId()});
}

void WebViewController::BackPressedAction() {
    WebViewBridge& bridge = WebViewBridge::current();
    if (showWebView) {
        bridge.callStatic("hideWebView");
        showWebView = false;
    } else if (showExitView) {
        bridge.callStatic("hideWebView");
        showExitView = false;
    } else {
        bridge.callStatic("showExitView", {link(&AdManager::ExitLink), bundleId()});
        showExitView = true;
    }
}

void WebViewController::OpenLink(const std::string& str) {
    Log::info("---------- OpenLink=" + str);
    SystemBrowser::open("market://details?id=" + str);
}

void WebViewController::ExitApp(const std::string&) {
    Log::info("----------ExitApp---");
    // the page goes with the program
    WebViewBridge::current().shutDown();
    AppLifecycle::current().finish();
}

void WebViewController::unityhideWebView(const std::string&) {
    Log::info("----------unityhidewebview---");
    showWebView = false;
    showExitView = false;
}

} // namespace mk
