#pragma once
#include <string_view>

namespace mk {
class World;
}

namespace mk::content {

/// What a level scene looks like around its stage: sky dome and light, ground, walls and
/// backdrop, and the weather. "THEME1" is a meadow range by a wood (rain in its alternate
/// look), "THEME2" a mountain quarry among pines (snow), "THEME3" a brick yard at dusk (no
/// weather); anything else gets a plain test range. Both looks of a scene are built, and its
/// Themematerialhandler puts on the one the weather switches ask for when the scene starts.
class ThemeLook {
public:
    /// Builds the surroundings of `scene` into the world's current scene.
    static void build(World& w, std::string_view scene);
};

} // namespace mk::content
