/*
 * Turns a promoted game's link into a web address and hands it to the system browser. webAddress
 * does the checking and signals refusal with an empty string, which open logs and returns as
 * false.
 */
#include "ads/promo/StoreLink.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/SystemBrowser.h"

namespace mk {

namespace {
constexpr std::string_view kDefaultStorePage = "https://play.google.com/store/apps/details?id=";
constexpr std::size_t kMaxIdLength = 150;

// An id such as "com.example.game_2" passes; an empty one, one over 150 characters or one
// containing '&' does not. The cast matters because isalnum is undefined for negative char values.
bool packageId(std::string_view id) {
    return !id.empty() && id.size() <= kMaxIdLength && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

// The scheme test is case-sensitive, and the browser service must accept the link as well.
bool webLink(std::string_view link) {
    return (link.starts_with("https://") || link.starts_with("http://")) && SystemBrowser::isAllowed(link);
}
} // namespace

std::string StoreLink::webAddress(std::string_view link) {
    if (link.starts_with(kStorePrefix)) {
        const std::string_view id = link.substr(kStorePrefix.size());
        if (!packageId(id)) return {};
        std::string page = Settings::getString("store-page");
        // a store page of our own choosing must still be a web page
        if (!webLink(page)) page = kDefaultStorePage;
        // The id can be appended without escaping, since its permitted characters need none in a
        // URL.
        return page + std::string(id);
    }
    return webLink(link) ? std::string(link) : std::string();
}

bool StoreLink::open(std::string_view link) {
    const std::string address = webAddress(link);
    if (address.empty()) {
        Log::warn("Refused a promoted game's link that is neither a store page nor a web page: '" +
                  std::string(link) + "'");
        return false;
    }
    return SystemBrowser::open(address);
}

} // namespace mk
