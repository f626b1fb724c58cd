#pragma once
#include <utility>

namespace mk::test {

/// Counts heap allocations made between start() and stop() in this binary, on every path: the
/// malloc family and everything built on it (every form of new, the C library's strdup and
/// the like, shared libraries, the physics library's blocks when its slabs must grow). Apart
/// from those, the blocks the physics library takes through its hooks from the slabs.
/// Linking this file puts the binary's own malloc family in front of the C library's (under
/// the address sanitizer it listens to the sanitizer's allocator instead).
class AllocationCounter {
public:
    static void start();
    /// Stops counting and returns the allocations since start().
    static long stop();
    /// While on, every counted allocation writes its call stack to standard error (for
    /// finding where a frame allocates; symbols need the binary linked with -rdynamic).
    static void traceToStderr(bool on);
    /// Heap allocations since start(), counting on.
    static long count();
    /// Blocks the physics library took through its hooks since start() (served by the slabs,
    /// so not in count() unless a slab had to be cut).
    static long pooled();
    /// Heap allocations made while `fn` runs.
    template <class Fn> static long during(Fn&& fn) {
        start();
        std::forward<Fn>(fn)();
        return stop();
    }
};

} // namespace mk::test
