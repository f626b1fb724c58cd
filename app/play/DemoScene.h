#pragma once

namespace mk {

class World;

/// A small range of primitives, a light, a spark effect and an interface, for the window
/// to show while the game's own scenes are not there.
class DemoScene {
public:
    /// Scene builder: fills `world` with the demo.
    static void build(World& world);
};

} // namespace mk
