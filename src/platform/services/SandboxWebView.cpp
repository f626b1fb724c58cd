/*
 * Logs calls as text lines and queues posted messages until the next poll hands them over.
 */
#include "platform/services/SandboxWebView.h"

namespace mk {

void SandboxWebView::call(std::string_view method, const std::vector<std::string>& args) {
    std::string line(method);
    for (const std::string& a : args) line += " " + a;
    // Dropping the oldest before adding keeps the list at 256 lines or fewer.
    if (calls_.size() >= 256) calls_.erase(calls_.begin()); // a long run keeps the latest
    calls_.push_back(std::move(line));
}

void SandboxWebView::poll(std::vector<WebViewIncoming>& out) {
    // Appends to `out` in posting order, leaving what it already holds.
    for (WebViewIncoming& m : inbox_) out.push_back(std::move(m));
    inbox_.clear();
}

void SandboxWebView::post(std::string name, std::string argument) {
    inbox_.push_back({WebViewIncoming::Kind::Message, std::move(name), std::move(argument)});
}

} // namespace mk
