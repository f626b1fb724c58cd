#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mk {

/// Opens links outside the game. Only http and https links and the store's details links
/// ("market://details?id=…") are opened; anything else is logged and refused. With the
/// setting "browser" = "system" the link goes to xdg-open (no shell in between);
/// otherwise it is only logged.
class SystemBrowser {
public:
    /// True when the link was accepted.
    static bool open(std::string_view url);
    /// Whether `url` is a link the game may open.
    static bool isAllowed(std::string_view url);
    /// Links accepted in this run, oldest first (at most the last 64).
    static const std::vector<std::string>& opened();
};

} // namespace mk
