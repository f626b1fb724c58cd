#pragma once

namespace mk {
class GameServicesPage;
class NotificationRewardHandler;
class Transform;
class World;
} // namespace mk

namespace mk::content {

/// The engagement pages that live under the first scene's canvas, closed.
class EngagementOverlays {
public:
    /// The notification reward page: a panel with Claim and Continue.
    static NotificationRewardHandler* rewardPage(World& w, Transform* canvas);
    /// The achievements and leaderboard screen.
    static GameServicesPage* servicesPage(World& w, Transform* canvas);
};

} // namespace mk::content
