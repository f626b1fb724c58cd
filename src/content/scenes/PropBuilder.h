#pragma once

namespace mk {
class GameObject;
}

namespace mk::content {

class LevelData;

/// Puts a level's props into its container: the scenery its plan lays out (crates, barrels,
/// rocks, bales) and the small machines among it (a turning sign, a swinging lamp, a box
/// sliding between posts, cones coming up one by one, a windmill a bottle sets going, a
/// finish line). Runs after the spawners are there, so a windmill can take in its bottle.
class PropBuilder {
public:
    static void build(GameObject& container, const LevelData& data);
};

} // namespace mk::content
