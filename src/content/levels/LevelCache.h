#pragma once
#include <filesystem>
#include <memory>

namespace mk::content {

class LevelData;

/// Level files as last read: a scene that is loaded again reads only the files that changed
/// since (by size and time of change). A file that fails to read or parse is not kept, so
/// its error is logged on every load.
class LevelCache {
public:
    /// The level in `file`, or null (the error logged) when it cannot be read.
    static std::shared_ptr<const LevelData> load(const std::filesystem::path& file);
    /// Files kept at most; past it the cache starts afresh.
    static constexpr std::size_t kMaxFiles = 256;
};

} // namespace mk::content
