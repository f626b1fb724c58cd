/*
 * Percent-encodes a path byte by byte, leaving slashes as separators.
 */
#include "platform/storage/FileUri.h"

#include <cctype>

namespace mk {

std::string FileUri::encodePath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        // isalnum is undefined for negative values, which a plain char can hold.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // High digit first: a space, 0x20, becomes "%20".
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        }
    }
    return out;
}

} // namespace mk
