#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/SpawnerData.h"
#include "content/levels/StageData.h"
#include "game/session/CreateAIobjects.h"

namespace mk::content {

/// A level's data file, checked as it is read (format in assets/levels/README.md).
class LevelData {
public:
    /// Limits no real level comes near; a file past them is refused before it can cost much.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMaxDepth = 32;
    static constexpr std::size_t kMaxSpawners = 256;
    static constexpr std::size_t kMaxMovers = 256;
    static constexpr std::size_t kMaxDrops = 256;
    static constexpr std::size_t kMaxAlerts = 256;
    static constexpr std::size_t kMaxProps = 256;

    int level = 0;
    int targetScore = 0;
    int bullets = 0;
    bool tutorial = false;
    std::vector<SpawnerData> spawners;
    std::optional<HostageData> hostage;
    std::vector<MoverData> movers;
    /// Where drones hover.
    std::vector<Vec3> drones;
    /// Balloon spawners, one balloon rising from each at a time to `balloonTop`.
    std::vector<Vec3> balloonSpawners;
    float balloonTop = 0;
    std::vector<DropData> drops;
    std::vector<AlertData> alerts;
    std::vector<PropData> props;

    /// Reads JSON text; on a fault returns nothing and sets `error` to one short line naming
    /// `source` and the entry ("level001.json: spawners[2].type: ..."), quoting at most a short
    /// excerpt of the value.
    static std::optional<LevelData> parse(std::string_view text, const std::string& source,
                                          std::string& error);
    /// Reads a file; a fault is logged as an error and gives nothing.
    static std::optional<LevelData> load(const std::filesystem::path& file);
    /// The kind named `name` exactly as in the spawner table, or nothing.
    static std::optional<Objecttype> typeFromName(std::string_view name);
};

} // namespace mk::content
