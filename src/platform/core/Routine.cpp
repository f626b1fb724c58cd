/*
 * Creates the wait objects that step routines co_await and hands them to the coroutine's promise
 * on suspension. The wait functions record only a kind with a duration or condition; await_suspend
 * adds the current program's clock readings, and the runner compares the result with the clock at
 * each tick.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SlabPool.h"

namespace mk {

void* Routine::promise_type::operator new(std::size_t bytes) {
    return SlabPool::take(bytes);
}

// The pool derives the size class from the byte count, so it must get the same size here as when
// the frame was taken.
void Routine::promise_type::operator delete(void* frame, std::size_t bytes) noexcept {
    SlabPool::give(frame, bytes);
}

// Runs inside the coroutine's own exception handler, so the bare throw raises the active exception
// again to reach its text. Nothing escapes, so the coroutine goes on to its final suspension,
// reads as done, and its resumer continues normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Exception in routine: ") + e.what());
    } catch (...) {
        Log::error("Exception in routine");
    }
}

void detail::RoutineAwait::await_suspend(Routine::Handle h) {
    RoutineWait w = std::move(wait);
    const Clock& clock = Program::current().clock();
    // The frame stamp keeps even a wait of zero seconds from ending in the frame it began in.
    w.frame = clock.frameCount();
    // Durations become deadlines here, so they count from the co_await: at scaled time 12.0, a
    // wait of 1.5 seconds ends at 13.5. A fixed-step wait swaps the frame stamp for the step
    // count, which is what its tick compares.
    if (w.kind == RoutineWait::Seconds)
        w.until += clock.time();
    else if (w.kind == RoutineWait::RealSeconds)
        w.until += clock.unscaledTime();
    else if (w.kind == RoutineWait::NextFixedStep)
        w.frame = clock.fixedStepCount();
    h.promise().wait = std::move(w);
}

namespace {
detail::RoutineAwait make(RoutineWait::Kind k, double until = 0, std::function<bool()> cond = {}) {
    detail::RoutineAwait a;
    a.wait.kind = k;
    a.wait.until = until;
    a.wait.cond = std::move(cond);
    return a;
}
} // namespace

detail::RoutineAwait waitSeconds(float seconds) {
    return make(RoutineWait::Seconds, seconds);
}
detail::RoutineAwait waitRealtime(float seconds) {
    return make(RoutineWait::RealSeconds, seconds);
}
detail::RoutineAwait nextFrame() {
    return make(RoutineWait::NextFrame);
}
detail::RoutineAwait nextFixedStep() {
    return make(RoutineWait::NextFixedStep);
}
detail::RoutineAwait waitUntil(std::function<bool()> cond) {
    return make(RoutineWait::Until, 0, std::move(cond));
}
// Polled once a frame. A null or unknown handle reads as not running, so such a wait ends in the
// next frame.
detail::RoutineAwait waitRoutine(RoutineHandle other) {
    return make(RoutineWait::Until, 0,
                [other] { return !Program::current().world().routines().running(other); });
}

} // namespace mk
