#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace mk {

/// Small file helpers shared by the storage classes.
class StorageFiles {
public:
    /// The path in single quotes, as log lines show it.
    static std::string quoted(const std::filesystem::path& p);
    /// `p` with `suffix` appended to its last segment ("prefs.sqlite" + "-wal").
    static std::filesystem::path withSuffix(std::filesystem::path p, std::string_view suffix);
    /// True when anything stands at `p`, a dangling link included: the name is taken.
    static bool present(const std::filesystem::path& p);
    /// Flushes a folder's entries to disk; false when it could not.
    static bool syncFolder(const std::filesystem::path& dir);
    /// Flushes a file's content to disk; false when it could not.
    static bool syncFile(const std::filesystem::path& file);
    /// The system's words for an errno value.
    static std::string errnoText(int err);
    /// How long a connection to the preference file waits for another holding its lock.
    static constexpr int kBusyTimeoutMs = 2000;
};

} // namespace mk
