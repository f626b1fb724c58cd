#pragma once
#include <string>
#include <vector>

#include "platform/services/WebViewBackend.h"

namespace mk {

/// A web view for tests: keeps the calls it was given ("showExitView https://…"), and the
/// test plays the page by posting what it would send.
class SandboxWebView : public WebViewBackend {
public:
    void call(std::string_view method, const std::vector<std::string>& args) override;
    void poll(std::vector<WebViewIncoming>& out) override;
    bool usable() const override { return usable_; }

    /// A page's message, heard at the next frame.
    void post(std::string name, std::string argument);
    void setUsable(bool on) { usable_ = on; }
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::vector<std::string> calls_;
    std::vector<WebViewIncoming> inbox_;
    bool usable_ = true;
};

} // namespace mk
