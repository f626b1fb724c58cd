#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mk {

/// What the web view sends back, not yet checked.
struct WebViewIncoming {
    enum class Kind { Message, Browse, Note };
    Kind kind = Kind::Message;
    std::string name;     ///< the message (Message)
    std::string argument; ///< its argument, the address to browse, or the note's text
};

/// Where the web view's pages are shown: the helper program, or the sandbox of tests.
class WebViewBackend {
public:
    virtual ~WebViewBackend() = default;
    /// One page call ("showExitView", its arguments); fire and forget.
    virtual void call(std::string_view method, const std::vector<std::string>& args) = 0;
    /// Moves what arrived since the last poll into `out` (appended). Main thread.
    virtual void poll(std::vector<WebViewIncoming>& out) = 0;
    /// False once it is known that no page can be shown (the helper could not start).
    virtual bool usable() const = 0;
};

} // namespace mk
