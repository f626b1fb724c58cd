#pragma once

namespace mk {
class GameObject;
}

namespace mk::content {

class LevelData;

/// Puts the hostage and the movers of a level's data into its container, after the
/// spawners ("Spawner0", "Spawner1", ...) are there: a mover goes on its spawner, so the
/// target it carries collects and freezes it like any parent behaviour.
class StageBuilder {
public:
    static void build(GameObject& container, const LevelData& data);
};

} // namespace mk::content
