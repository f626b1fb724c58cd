#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace mk {

/// What a suspended step routine waits for.
struct RoutineWait {
    enum Kind : std::uint8_t { None, NextFrame, NextFixedStep, Seconds, RealSeconds, Until };
    Kind kind = None;
    double until = 0;           // Seconds: scaled time; RealSeconds: unscaled time
    std::uint64_t frame = 0;    // NextFrame: frame it suspended in
    std::function<bool()> cond; // Until
};

/// A step routine: a coroutine member of a behaviour that `co_await`s the waits below.
/// Start it with Behaviour::startRoutine; until then it has not run.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from SlabPool, so routines started in play do not allocate once warm.
        static void* operator new(std::size_t bytes);
        static void operator delete(void* frame, std::size_t bytes) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

/// Names a started routine; stays valid (and reads as finished) after it ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool isNull() const { return id == 0; }
};

namespace detail {
struct RoutineAwait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

/// Resumes after this many seconds of scaled time (frozen while the time scale is 0).
detail::RoutineAwait waitSeconds(float seconds);
/// Resumes after this many seconds of unscaled time.
detail::RoutineAwait waitRealtime(float seconds);
/// Resumes in the next frame.
detail::RoutineAwait nextFrame();
/// Resumes after the next physics step.
detail::RoutineAwait nextFixedStep();
/// Resumes in the first frame in which `cond` holds (checked once a frame).
detail::RoutineAwait waitUntil(std::function<bool()> cond);
/// Resumes once the routine `other` has finished.
detail::RoutineAwait waitRoutine(RoutineHandle other);

} // namespace mk
