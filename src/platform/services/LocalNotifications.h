#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace mk {

/// What one local notification asks of the device, as the game hands it over.
struct NotificationRequest {
    int id = 0;
    double delayHours = 0;
    std::string title;
    std::string message;
    std::string ticker;
    bool sound = true;
    std::vector<int> vibrationMs;
    bool light = true;
    std::array<float, 4> lightColour{1, 0, 0, 1};
    int lightOnMs = 1000;
    int lightOffMs = 1000;
    std::string smallIcon;
    std::array<float, 4> smallIconColour{0, 0.5f, 0, 1};
    std::string largeIcon;
    bool exact = false;
    /// 0 (none) to 4 (maximum).
    int importance = 4;
    /// Handed back to the launch the notification starts.
    std::string data;
};

/// The notification a launch came from.
struct LaunchNotification {
    int id = 0;
    std::string data;
};

/// The device's local notifications: reminders that reach a player whose game is closed.
/// Main thread only.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void schedule(const NotificationRequest& request) = 0;
    /// Every notification of the game still pending is dropped.
    virtual void cancelAll() = 0;
    /// The notification that started this run, or nothing when the player started it otherwise.
    virtual std::optional<LaunchNotification> launchNotification() const = 0;
};

} // namespace mk
