#pragma once
#include "game/session/CreateAIobjects.h"
#include "platform/math/Vec3.h"

namespace mk::content {

/// One target spawner of a level file.
struct SpawnerData {
    Objecttype type = Objecttype::Bottle;
    Vec3 position{};
    /// Euler degrees.
    Vec3 rotation{};
    float scale = 1;
    Vec3 offset{};
    int maxHits = 100;
};

} // namespace mk::content
