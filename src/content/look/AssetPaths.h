#pragma once
#include <filesystem>

namespace mk::content {

/// Where the game's data files live.
class AssetPaths {
public:
    /// The assets folder: $MK_ASSETS_DIR when set, else "assets" under the working folder
    /// when it exists, else the one in the source tree this was built from.
    static std::filesystem::path root();
    /// The data file of a level, "levels/level001.json" under the root.
    static std::filesystem::path levelFile(int level);
    /// The sounds folder: "sounds" under the root when the root has one (an installed copy),
    /// else the one this build synthesised.
    static std::filesystem::path sounds();
};

} // namespace mk::content
