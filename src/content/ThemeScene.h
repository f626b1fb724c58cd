#pragma once
#include <string>
#include <vector>

namespace mk {
class GameObject;
class World;
} // namespace mk

namespace mk::content {

class LevelData;

/// The level scene "THEME1": a daylight range with the containers of its levels, only the
/// chosen one shown, the player rig and the level interface.
class ThemeScene {
public:
    static constexpr const char* kName = "THEME1";
    /// Levels staged in this scene, each read from its data file when the scene is built.
    static const std::vector<int>& levels();
    /// Builds the scene into the world (the scene manager's builder).
    static void build(World& world);
    /// Fills a level container from its data: the level target, the spawners and, for a
    /// tutorial level, the help panels under `panels`.
    static void fillContainer(GameObject& container, const LevelData& data, GameObject* panels);
};

} // namespace mk::content
