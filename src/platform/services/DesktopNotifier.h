#pragma once
#include <functional>
#include <string>

#include "platform/services/DesktopNotifications.h"

namespace mk {

/// Shows one kept notification through the session's freedesktop notification service
/// (libnotify) with a "Play" action, and waits for the player's answer.
class DesktopNotifier {
public:
    enum class Outcome { Played, Closed, TimedOut, NoService };
    /// Blocks on the calling thread's default main context until the player plays or closes it,
    /// or `maxWaitSeconds` pass; `onPlay` runs on Play. Without a notification service: a log
    /// line and NoService.
    static Outcome show(const std::string& appName, const DesktopNotifications::Pending& p,
                        const std::string& icon, const std::function<void()>& onPlay, double maxWaitSeconds);
    /// What a reminder's timer runs: shows kept notification `id` of the running program's data
    /// folder; on Play starts the game (DesktopNotifications::notifierProgram) through `runner`
    /// with "--data DIR --notification DATA --notification-id ID". 0 when shown or not shown
    /// for want of a service, 1 when no such notification is kept.
    static int showKept(int id, CommandRunner& runner, double maxWaitSeconds);
};

} // namespace mk
