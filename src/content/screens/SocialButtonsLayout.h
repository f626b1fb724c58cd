#pragma once

namespace mk {
class SocialBtnsController;
class Transform;
class World;
} // namespace mk

namespace mk::content {

/// The menu's row of follow buttons (one shown at a time) and its achievements and
/// leaderboard buttons.
class SocialButtonsLayout {
public:
    static SocialBtnsController* build(World& w, Transform* parent);
};

} // namespace mk::content
