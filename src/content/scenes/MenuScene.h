#pragma once

namespace mk {
class World;
}

namespace mk::content {

/// The menu scene "UI": the page manager with the menu, level selection, gun upgrade,
/// settings and loading pages, and the menu music.
class MenuScene {
public:
    static constexpr const char* kName = "UI";
    static constexpr int kIndex = 1;
    static void build(World& world);
};

} // namespace mk::content
