#pragma once
#include <functional>

#include "platform/math/Vec2.h"

namespace mk::content {

/// What the bots do to the game, in one place: their finger goes to the input driver, and
/// their two direct calls (a level picked as the test menu does, the rifle put down) are
/// told to a listener before they run, so a session can be recorded. Muted, the bots still
/// decide as before but touch nothing: a replay feeds what was recorded in their place and
/// the bots' reports show that it played out the same. Reset at every program start.
class BotHands {
public:
    enum class Command { SelectLevel = 1, PutRifleDown = 2 };
    using Listener = std::function<void(Command, int argument)>;

    static void touchBegin(Vec2 at);
    static void touchMove(Vec2 at);
    static void touchEnd(Vec2 at);
    /// Tells the listener, then performs the command unless muted.
    static void run(Command command, int argument = 0);
    /// The command itself; false for one this build does not know.
    static bool perform(Command command, int argument);

    static void setMuted(bool muted);
    static void setListener(Listener listener);
};

} // namespace mk::content
