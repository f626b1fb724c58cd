#pragma once
#include <utility>

namespace mk::test {

/// Counts heap allocations made between start() and stop() in this test binary (linking
/// this file replaces the global allocation functions of the binary that uses it).
class AllocationCounter {
public:
    static void start();
    /// Stops counting and returns the allocations since start().
    static long stop();
    /// While on, every counted allocation writes its call stack to standard error (for
    /// finding where a frame allocates; symbols need the binary linked with -rdynamic).
    static void traceToStderr(bool on);
    /// Allocations since start(), counting on.
    static long count();
    /// Allocations made while `fn` runs.
    template <class Fn> static long during(Fn&& fn) {
        start();
        std::forward<Fn>(fn)();
        return stop();
    }
};

} // namespace mk::test
