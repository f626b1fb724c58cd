/*
 * Decides by pure checks on text which messages, package ids and addresses may pass; refusal
 * combines them into one verdict with a reason fit for a log line.
 */
#include "platform/services/WebViewRules.h"

#include <algorithm>

#include "platform/services/AsciiPrefix.h"

namespace mk {

bool WebViewRules::isMessage(std::string_view name) {
    return name == "OpenLink" || name == "ExitApp" || name == "unityhideWebView";
}

bool WebViewRules::isPackageId(std::string_view id) {
    if (id.empty() || id.size() > kMaxArgument) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_';
    });
}

bool WebViewRules::isWebAddress(std::string_view url) {
    if (url.size() > kMaxAddress) return false;
    std::string_view rest;
    if (detail::startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (detail::startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes of 0x80 and up could be negative where char is signed and be
        // taken for control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '\\';
    });
}

std::optional<std::string> WebViewRules::refusal(std::string_view name, std::string_view argument) {
    // The name is checked first, so the later reasons speak only of known messages. "ExitApp" and
    // "unityhideWebView" may carry any argument within the length limit.
    if (!isMessage(name)) return "not a message of the bridge";
    if (argument.size() > kMaxArgument)
        return "its argument is " + std::to_string(argument.size()) + " bytes, over " +
               std::to_string(kMaxArgument);
    if (name == "OpenLink" && !isPackageId(argument)) return "OpenLink without a package id";
    return std::nullopt;
}

} // namespace mk
