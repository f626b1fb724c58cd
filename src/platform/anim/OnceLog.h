#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mk {

/// Remembers which warnings a component already wrote, so a bad name in per-frame code
/// logs one line instead of one a frame.
class OnceLog {
public:
    /// Logs `text` as a warning the first time `key` is seen; later calls do nothing.
    void warn(std::string_view key, std::string_view text);
    bool seen(std::string_view key) const;
    void clear() { keys_.clear(); }

private:
    std::vector<std::string> keys_;
};

} // namespace mk
