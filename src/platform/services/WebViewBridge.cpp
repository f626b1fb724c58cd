/*
 * Carries plug-in calls by name out to the web view or the game's own services, and brings the web
 * view's messages back once a frame. callStatic hands toasts to Toasts and shares to the system
 * browser; page calls and "hideWebView" go to a backend that pages() makes when it is first
 * needed. beginFrame polls that backend, and deliver sorts what arrived into notes, addresses and
 * messages. Messages and addresses must pass WebViewRules before they are acted on. Once noPages_
 * is set, pages() makes no new backend.
 */
#include "platform/services/WebViewBridge.h"

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/services/HelperWebView.h"
#include "platform/services/Settings.h"
#include "platform/services/SystemBrowser.h"
#include "platform/services/Toasts.h"
#include "platform/services/WebViewRules.h"

namespace mk {
namespace {

// A missing argument becomes an empty string, which isWebAddress refuses, so a page call without
// an address ends in a log line.
std::string first(const std::vector<std::string>& args) {
    return args.empty() ? std::string() : args.front();
}

// Enough of a page's text for a log line.
std::string clipped(std::string_view s) {
    // Counts bytes: a 120-byte text stays whole, a 121-byte one keeps its first 120 and gains the
    // ellipsis.
    return std::string(s.substr(0, 120)) + (s.size() > 120 ? "…" : "");
}

} // namespace

WebViewBridge::WebViewBridge(Program&) {}
WebViewBridge::~WebViewBridge() = default;

WebViewBridge& WebViewBridge::current() {
    return Program::current().system<WebViewBridge>();
}

bool WebViewBridge::available() const {
    if (noPages_) return false;
    // Before the first page call there is no backend to ask, so the answer is an optimistic true.
    return !backend_ || backend_->usable();
}

WebViewBackend* WebViewBridge::pages() {
    // A backend given through setBackend wins over the setting, and noPages_ keeps a "none" from
    // being looked up again. Callers must expect null.
    if (backend_ || noPages_) return backend_.get();
    const std::string chosen = Settings::getString("webview");
    if (chosen == "none") {
        noPages_ = true;
        Log::info("Web view: off (setting webview = none); the game goes on without web pages");
        return nullptr;
    }
    backend_ = std::make_unique<HelperWebView>(chosen.empty() ? HelperWebView::besideProgram()
                                                              : std::filesystem::path(chosen));
    return backend_.get();
}

void WebViewBridge::shutDown() {
    // Already off or already ended: a second call does nothing and logs nothing.
    if (noPages_ && !backend_) return;
    backend_.reset();
    noPages_ = true; // nothing may start it again while the last frames run
    incoming_.clear();
    Log::info("Web view: ended");
}

void WebViewBridge::callStatic(std::string_view method, const std::vector<std::string>& args) {
    if (method == "SetToastObj") return; // the receiver is whoever set it
    if (method == "ShowToastMessage") {
        Toasts::current().show(first(args)); // the window's own toasts
        return;
    }
    // "FBShare" brings its address as the first argument, "shareIt" takes it from the setting
    // "share-url" and ignores the arguments.
    if (method == "FBShare" || method == "shareIt") {
        // The share page opens in the player's browser; only a web address is ever opened.
        const std::string url = method == "FBShare" ? first(args) : Settings::getString("share-url");
        if (WebViewRules::isWebAddress(url))
            SystemBrowser::open(url);
        else
            Log::warn("Web view: " + std::string(method) + " refused '" + clipped(url) +
                      "' (not an http or https address)");
        return;
    }
    // These four need an address in their first argument; "hideWebView" goes to the backend
    // without that check.
    const bool withPage = method == "LoadDummyExitView" || method == "LoadDummyMoreGamesView" ||
                          method == "showMoreGamesView" || method == "showExitView";
    if (!withPage && method != "hideWebView") {
        Log::warn("Web view: no static method " + clipped(method));
        return;
    }
    if (withPage && !WebViewRules::isWebAddress(first(args))) {
        Log::warn("Web view: " + std::string(method) + " refused '" + clipped(first(args)) +
                  "' (not an http or https address)");
        return;
    }
    if (WebViewBackend* b = pages(); b && b->usable()) b->call(method, args);
}

void WebViewBridge::beginFrame() {
    if (!backend_) return;
    backend_->poll(incoming_);
    if (incoming_.empty()) return;
    // A receiver may call back into the bridge: deliver from a list it cannot touch.
    std::vector<WebViewIncoming> now;
    // If a receiver calls shutDown, incoming_ is cleared but the messages already in this list are
    // still delivered.
    now.swap(incoming_);
    for (const WebViewIncoming& in : now) deliver(in);
}

void WebViewBridge::deliver(const WebViewIncoming& in) {
    switch (in.kind) {
    case WebViewIncoming::Kind::Note:
        Log::info("Web view: " + clipped(in.argument));
        return;
    case WebViewIncoming::Kind::Browse:
        if (WebViewRules::isWebAddress(in.argument))
            SystemBrowser::open(in.argument);
        else
            Log::warn("Web view: refused to browse to '" + clipped(in.argument) + "'");
        return;
    case WebViewIncoming::Kind::Message:
        if (auto why = WebViewRules::refusal(in.name, in.argument)) {
            Log::warn("Web view: ignored the message '" + clipped(in.name) + "' (" + *why + ")");
            return;
        }
        if (receiver_)
            receiver_(in.name, in.argument);
        else
            Log::info("Web view: no bridge object for " + in.name);
        return;
    }
}

} // namespace mk
