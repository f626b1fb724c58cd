#include "platform/storage/UserDataFolder.h"

#include <cstdlib>

namespace mk {

std::filesystem::path UserDataFolder::path() {
    // an empty or relative XDG_DATA_HOME is to be ignored, as the base directory rules say
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "marksman";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && home[0] ? home : "/tmp") / ".local/share/marksman";
}

} // namespace mk
