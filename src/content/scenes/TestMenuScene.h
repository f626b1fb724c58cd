#pragma once

namespace mk {
class World;
}

namespace mk::content {

/// The scene "PushController": the test menu (`Dummylevelselection`) for trying any level
/// with any gun in the test scene "Dummy", which stages every level of the campaign. Only
/// reached from the developer's entry points, never from the player's menus.
class TestMenuScene {
public:
    static constexpr const char* kName = "PushController";
    /// Guns the test menu offers, by index.
    static constexpr int kGunChoices = 1;
    static void build(World& world);
};

} // namespace mk::content
