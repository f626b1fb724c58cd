#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace mk {

/// The player's "settings.ini": `key = value` lines, `#` comments. A file or line past its cap is
/// ignored with a log line that quotes none of it.
class SettingsFile {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr std::size_t kMaxLineBytes = 4096;
    static constexpr const char* kName = "settings.ini";

    /// The values of `text`; malformed and overlong lines are logged and skipped, a later line for
    /// the same key wins.
    static Values parse(std::string_view text);
    /// The values of the file in the running program's data folder; none when it is missing,
    /// refused (a link, a FIFO) or larger than kMaxBytes (logged).
    static Values read();
};

} // namespace mk
