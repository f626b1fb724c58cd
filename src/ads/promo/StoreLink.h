#pragma once
#include <string>
#include <string_view>

namespace mk {

/// The promoted games' links. A store link ("market://details?id=ID") opens the store's web
/// page for ID in the player's browser (setting "store-page", the address the id is appended
/// to); an http or https link opens as it is. Anything else, or an id that is not letters,
/// digits, dots and underscores, is logged and refused.
class StoreLink {
public:
    static constexpr std::string_view kStorePrefix = "market://details?id=";
    /// The address the browser is given, or empty when `link` is refused.
    static std::string webAddress(std::string_view link);
    /// Opens it through the system browser; false (logged) when refused.
    static bool open(std::string_view link);
};

} // namespace mk
