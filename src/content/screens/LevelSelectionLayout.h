#pragma once

namespace mk {
class Component;
class LevelselectionPage;
class Transform;
class World;
} // namespace mk

namespace mk::content {

/// The level selection page of the menu scene: a row of 60 level entries ("Level1".."Level60",
/// each with "Lock", "Completed", "Star_1".."Star_3" and "Unlock" with its "LevelNo"), the
/// pointer, the scroll bar that slides the row ("LevelScroll") and the back button.
class LevelSelectionLayout {
public:
    static constexpr int kLevels = 60;
    /// Distance between two entries, in canvas units.
    static constexpr float kSpacing = 170;

    static LevelselectionPage* build(World& w, Transform* root, Component* manager);
};

} // namespace mk::content
