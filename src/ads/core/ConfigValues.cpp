/*
 * Turns attribute text into numbers, strictly: a value must use up its whole text or it is refused
 * with a reason. intList splits at underscores and hands each piece to integer, so both share the
 * same rules and messages. The reason is written on failure only.
 */
#include "ads/core/ConfigValues.h"

#include <charconv>
#include <cmath>

namespace mk {

// from_chars skips no blanks and takes no plus sign, so "-5" parses while " 5", "+5" and "5x" do
// not.
std::optional<int> ConfigValues::integer(std::string_view text, std::string& why) {
    int out = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, out);
    // Tested first so that an empty text gets its own message and not the general one.
    if (text.empty()) {
        why = "empty where a whole number belongs";
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        why = "'" + std::string(text) + "' is out of the 32-bit range";
        return std::nullopt;
    }
    if (ec != std::errc() || stop != end) {
        why = "'" + std::string(text) + "' is not a whole number";
        return std::nullopt;
    }
    return out;
}

// "2_4_5" gives 2, 4, 5. "2__4" and "2_" both fail with entry 2 as empty; entries are counted from
// 1.
std::optional<std::vector<int>> ConfigValues::intList(std::string_view text, std::string& why) {
    std::vector<int> out;
    std::size_t start = 0;
    for (int entry = 1;; ++entry) {
        // The last entry has no underscore after it, so npos is cut down to the text size, which
        // also ends the loop below.
        const std::size_t end = std::min(text.find('_', start), text.size());
        std::string inner;
        const auto v = integer(text.substr(start, end - start), inner);
        if (!v) {
            why = "entry " + std::to_string(entry) + ": " + inner;
            return std::nullopt;
        }
        out.push_back(*v);
        if (end == text.size()) return out;
        start = end + 1;
    }
}

std::optional<float> ConfigValues::number(std::string_view text, std::string& why) {
    double out = 0;
    const char* end = text.data() + text.size();
    // The fixed format stops at an exponent, so "1e3" is refused. It still accepts "inf" and
    // "nan", which isfinite then turns away.
    const auto [stop, ec] = std::from_chars(text.data(), end, out, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(out)) {
        why = "'" + std::string(text) + "' is not a decimal number";
        return std::nullopt;
    }
    return static_cast<float>(out);
}

// Gives the first reason that applies, as a literal the caller must not free. Two dots are refused
// anywhere, even in "a..b"; 100 bytes pass and 101 do not.
const char* ConfigValues::unsafeFileName(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) return "contains a NUL byte";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "contains a path separator";
    if (name.find("..") != std::string_view::npos) return "contains '..'";
    if (name.size() > kMaxFileName) return "is longer than 100 bytes";
    return nullptr;
}

} // namespace mk
