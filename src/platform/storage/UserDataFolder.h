#pragma once
#include <filesystem>

namespace mk {

/// Where a player's saves live on this machine.
class UserDataFolder {
public:
    /// $XDG_DATA_HOME/marksman, else ~/.local/share/marksman (under /tmp with no home).
    static std::filesystem::path path();
};

} // namespace mk
