#pragma once
#include <cctype>
#include <string_view>

namespace mk::detail {

/// Links are matched on their scheme and host this way, so "HTTPS://" reads as "https://"
/// too; `prefix` is given in lower case.
inline bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

} // namespace mk::detail
