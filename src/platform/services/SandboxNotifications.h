#pragma once
#include <optional>
#include <vector>

#include "platform/services/LocalNotifications.h"

namespace mk {

/// Local notifications for tests: records every request and cancel, and reports the launch
/// notification it is given.
class SandboxNotifications : public LocalNotifications {
public:
    void schedule(const NotificationRequest& request) override { scheduled.push_back(request); }
    void cancelAll() override { ++cancels; }
    std::optional<LaunchNotification> launchNotification() const override { return launch; }

    std::vector<NotificationRequest> scheduled;
    int cancels = 0;
    std::optional<LaunchNotification> launch;
};

} // namespace mk
