#include "content/look/AssetPaths.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace mk::content {

std::filesystem::path AssetPaths::root() {
    if (const char* env = std::getenv("MK_ASSETS_DIR"); env && *env) return env;
    std::error_code ec;
    if (std::filesystem::is_directory("assets/levels", ec)) return "assets";
    // installed builds set the variable; a developer build runs from anywhere in the tree
    return MK_SOURCE_ASSETS_DIR;
}

std::filesystem::path AssetPaths::levelFile(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%03d.json", level);
    return root() / "levels" / name;
}

std::filesystem::path AssetPaths::sounds() {
    std::filesystem::path own = root() / "sounds";
    std::error_code ec;
    if (std::filesystem::is_directory(own, ec)) return own;
    return MK_GENERATED_SOUNDS_DIR;
}

} // namespace mk::content
