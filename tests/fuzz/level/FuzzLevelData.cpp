// Any text given to the level file parser: no crash, a refusal is one short printable line, and what
// it accepts stays within the format's limits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/levels/LevelData.h"

namespace {

bool finite(const mk::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using mk::content::LevelData;
    std::string error;
    const auto level =
        LevelData::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", error);
    if (!level) {
        if (error.rfind("fuzz.json: ", 0) != 0 || error.size() > 400) std::abort();
        for (const char c : error)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) std::abort();
        return 0;
    }
    if (level->level < 1 || level->targetScore < 1 || level->bullets < 1) std::abort();
    if (level->spawners.empty() || level->spawners.size() > LevelData::kMaxSpawners) std::abort();
    for (const auto& s : level->spawners) {
        if (!finite(s.position) || !finite(s.rotation) || !finite(s.offset)) std::abort();
        if (!(s.scale > 0) || s.maxHits < 1) std::abort();
    }
    return 0;
}
