#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace mk {

class Program;

/// What happens to the program from outside: the window loses or gains focus, is minimised or
/// restored, or the player asks to quit (the window's close). The front end posts events as
/// they come; they are handed out at the start of the next frame, oldest first, to every
/// listener, on the main thread. A quit request ends the program after its listeners heard
/// it, unless one of them holds it (an exit popup that asks first).
class AppLifecycle : public EngineSystem {
public:
    enum class Event { FocusLost, FocusGained, Minimised, Restored, QuitRequested };
    using Listener = std::function<void(Event)>;
    using ListenerId = std::uint64_t;

    explicit AppLifecycle(Program& program);
    /// The lifecycle of the running program (made on first use).
    static AppLifecycle& current();

    /// Queues an event for the next frame.
    void post(Event e);
    /// Hears every event posted, as it is posted (a session's recording); null for none.
    void setObserver(std::function<void(Event)> observer) { observer_ = std::move(observer); }
    /// Never 0. A listener may listen or stop listening while events are handed out.
    ListenerId listen(Listener listener);
    void stopListening(ListenerId id);
    /// Called by a listener of a QuitRequested: the program goes on.
    void holdQuit() { quitHeld_ = true; }

    /// The game leaves by its own choice (an exit popup's yes, the exit page): as the activity
    /// moving to the back and finishing, the program ends after this frame, its preferences saved.
    void finish();

    bool focused() const { return focused_; }
    bool minimised() const { return minimised_; }

    int order() const override { return -250; } // before input: a frame starts knowing where it stands
    void beginFrame() override;

private:
    void deliver(Event e);

    Program& program_;
    std::vector<Event> queue_, handing_;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    std::function<void(Event)> observer_;
    ListenerId nextId_ = 1;
    bool focused_ = true;
    bool minimised_ = false;
    bool quitHeld_ = false;
};

} // namespace mk
