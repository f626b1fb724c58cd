#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/services/WebViewBackend.h"

namespace mk {

class Program;

/// The maker's web-view plug-in as the game reaches it: static calls by method name
/// ("SetToastObj", "ShowToastMessage", "LoadDummyExitView", "LoadDummyMoreGamesView",
/// "showMoreGamesView", "showExitView", "hideWebView", "FBShare", "shareIt"), fire and
/// forget, and the three messages it sends back ("OpenLink", "ExitApp", "unityhideWebView"),
/// delivered to the receiver on the main thread. Pages are the web view's (the helper program,
/// started at the first page call); toasts and shares are the game's own. Every message is
/// checked here again: a broken helper or page gets nothing past WebViewRules.
class WebViewBridge : public EngineSystem {
public:
    using Receiver = std::function<void(const std::string& message, const std::string& argument)>;

    explicit WebViewBridge(Program& program);
    ~WebViewBridge() override;
    /// The bridge of the running program.
    static WebViewBridge& current();

    /// One static call of the plug-in.
    void callStatic(std::string_view method, const std::vector<std::string>& args = {});
    /// The bridge object the messages go to ("SetToastObj" makes the caller it).
    void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }
    /// Whether web pages can be shown; false once the helper could not start (the exit flow
    /// then uses the game's own exit popup).
    bool available() const;

    /// The web view in use: made at the first page call from the setting "webview" (the
    /// helper's path; empty for the one beside the program, "none" for no web view).
    void setBackend(std::unique_ptr<WebViewBackend> backend) { backend_ = std::move(backend); }
    /// Ends the web view (the helper quits) for the rest of the run: the program is ending.
    void shutDown();
    WebViewBackend* backend() const { return backend_.get(); }

    int order() const override { return -110; }
    void beginFrame() override;

private:
    WebViewBackend* pages();
    void deliver(const WebViewIncoming& in);

    std::unique_ptr<WebViewBackend> backend_;
    Receiver receiver_;
    std::vector<WebViewIncoming> incoming_;
    bool noPages_ = false;
};

} // namespace mk
