#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mk {
class GameObject;
class World;
} // namespace mk

namespace mk::content {

class LevelData;

/// A level scene: its surroundings (ThemeLook), the containers of its levels with only the
/// chosen one shown, the player rig and the level interface. "THEME1", "THEME2" and
/// "THEME3" each stage the levels the level-to-scene rule gives them; the test scene
/// "Dummy" stages every level.
class ThemeScene {
public:
    static constexpr const char* kName = "THEME1";
    static constexpr const char* kTestName = "Dummy";
    /// Levels of the campaign, 1 to kLevelCount.
    static constexpr int kLevelCount = 60;
    /// Levels staged in `scene`, each read from its data file when the scene is built.
    static std::vector<int> levelsOf(std::string_view scene);
    /// Builds the scene `scene` into the world (the scene manager's builder).
    static void build(World& world, std::string_view scene);
    /// Fills a level container from its data: the level target, the spawners and, for a
    /// tutorial level, the help panels under `panels`.
    static void fillContainer(GameObject& container, const LevelData& data, GameObject* panels);
};

} // namespace mk::content
