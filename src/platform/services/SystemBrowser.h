#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mk {

/// Opens links outside the game. Only http and https links and the store's details links
/// ("market://details?id=…", the id of letters, digits, dots and underscores) are opened;
/// anything else is logged and refused. A store link opens the store's web page of the id
/// (the setting "store-page" followed by the id). With the setting "browser" = "system" the
/// web address goes to xdg-open (no shell in between); otherwise it is only logged.
class SystemBrowser {
public:
    /// True when the link was accepted.
    static bool open(std::string_view url);
    /// Whether `url` is a link the game may open.
    static bool isAllowed(std::string_view url);
    /// The web address the player's browser is given for an allowed `url`: the link itself, or
    /// the store's web page for a store link.
    static std::string webAddress(std::string_view url);
    /// Links accepted in this run as they were asked for, oldest first (at most the last 64).
    static const std::vector<std::string>& opened();
};

} // namespace mk
