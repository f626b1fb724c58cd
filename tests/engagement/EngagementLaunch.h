#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/services/SandboxGameServices.h"
#include "platform/services/SandboxNotifications.h"
#include "support/TestProgram.h"

namespace mk::test {

/// Launches of the shipped game, offline, on one data folder, with sandbox notifications and
/// game services put in place before the first scene.
class EngagementLaunch {
public:
    /// Boots the game (a restart of the same install when one ran before); `fromNotification`
    /// is the data of the notification the launch came from.
    void start(std::optional<std::string> fromNotification = std::nullopt);
    void run(float seconds) { program->runFor(seconds, 0.02f); }
    /// Runs until the menu scene is up; false when not within 6 s.
    bool toMenu();

    TestProgram program;
    /// The sandboxes of this start; null where beforeBoot put another service in place.
    SandboxNotifications* notifications = nullptr;
    SandboxGameServices* games = nullptr;
    /// Whether the sandbox signs the player in (a new sandbox each launch; a known player carries over).
    bool acceptSignIn = true;
    /// Runs at each start after the sandboxes are in place, before the first scene.
    std::function<void()> beforeBoot;

private:
    bool started_ = false;
    bool knownPlayer_ = false;
};

} // namespace mk::test
