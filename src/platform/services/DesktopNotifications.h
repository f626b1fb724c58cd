#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/CommandRunner.h"
#include "platform/services/LocalNotifications.h"

namespace mk {

/// Local notifications as a desktop does them: the schedule is kept in the preference store,
/// and with the setting "notifications" = "system" each one is handed to the user's service
/// manager as a timer ("systemd-run --user"), which at its time runs the notifier
/// (`marksman-play --notify ID`) even when the game is closed. The launch a notification
/// started carries the settings "notification" (its data) and "notification-id".
class DesktopNotifications : public LocalNotifications {
public:
    /// A notification the schedule keeps; `due` in seconds since the epoch.
    struct Pending {
        int id = 0;
        std::int64_t due = 0;
        std::string title;
        std::string message;
        std::string data;
    };

    explicit DesktopNotifications(std::unique_ptr<CommandRunner> runner);

    void schedule(const NotificationRequest& request) override;
    void cancelAll() override;
    std::optional<LaunchNotification> launchNotification() const override;

    /// The kept schedule, in the order it was made; a damaged record is logged and reads as empty.
    static std::vector<Pending> pending();
    static std::optional<Pending> find(int id);
    /// The user timer's name of notification `id`, without its ".timer".
    static std::string unitName(int id);
    /// The program the timers run: the setting "notifier", else marksman-play beside this program.
    static std::string notifierProgram();

    static constexpr const char* kScheduleKey = "PendingNotifications";

private:
    bool handOff(const Pending& p, bool exact);
    void noServiceManager(const std::string& why);

    std::unique_ptr<CommandRunner> runner_;
    bool managerMissing_ = false;
};

} // namespace mk
