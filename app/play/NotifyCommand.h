#pragma once

namespace mk {

struct PlayOptions;

/// `marksman-play --notify ID`: what a reminder's timer runs. Shows the kept reminder through
/// the session's notification service and, on its Play, starts the game from it.
class NotifyCommand {
public:
    /// The program's exit status.
    static int run(const PlayOptions& options);
};

} // namespace mk
