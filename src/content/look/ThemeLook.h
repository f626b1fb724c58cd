#pragma once
#include <string_view>

namespace mk {
class World;
}

namespace mk::content {

/// What a level scene looks like around its stage: sky dome and light, ground, walls and
/// backdrop, and the weather. "THEME1" is a meadow range by a wood (rain in its alternate
/// look), "THEME2" a mountain quarry among pines (snow), "THEME3" a brick yard at dusk (no
/// weather); anything else gets a plain test range.
class ThemeLook {
public:
    enum class Weather { None, Rain, Snow };
    /// The weather the scene shows now: the scene's alternate look is switched on by
    /// `UIcontrol::Showrain` for "THEME1" and `UIcontrol::Showsnow` for "THEME2".
    static Weather weatherFor(std::string_view scene);
    /// Builds the surroundings of `scene` into the world's current scene.
    static void build(World& world, std::string_view scene);
};

} // namespace mk::content
