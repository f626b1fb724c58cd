#pragma once
#include <filesystem>
#include <string>

namespace mk {

/// Where a player's saves live on this machine.
class UserDataFolder {
public:
    /// $XDG_DATA_HOME/marksman, else ~/.local/share/marksman (under /tmp with no home).
    static std::filesystem::path path();
    /// Why `folder` (created when missing) cannot hold a save: it is a file, or cannot be written;
    /// empty when it can. Leaves nothing behind in it.
    static std::string whyUnusable(const std::filesystem::path& folder);
};

} // namespace mk
