#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mk {

/// What may pass between the game, the web view helper and its pages. Both sides check,
/// so neither a page nor a broken helper can hand the game more than these allow.
class WebViewRules {
public:
    /// Longest message argument a page may send (a package id or a short note).
    static constexpr std::size_t kMaxArgument = 256;
    /// Longest JSON line either side reads; a longer one is dropped whole.
    static constexpr std::size_t kMaxLine = 8192;
    /// Longest address the web view loads.
    static constexpr std::size_t kMaxAddress = 2048;

    /// "OpenLink", "ExitApp" and "unityhideWebView": the messages the bridge object hears.
    static bool isMessage(std::string_view name);
    /// A store package id: letters, digits, dots and underscores, not empty, bounded.
    static bool isPackageId(std::string_view id);
    /// An http or https address of bounded length with a host and no control characters or spaces.
    static bool isWebAddress(std::string_view url);
    /// Why the message `name` with `argument` is refused, or nullopt when it passes.
    static std::optional<std::string> refusal(std::string_view name, std::string_view argument);
};

} // namespace mk
