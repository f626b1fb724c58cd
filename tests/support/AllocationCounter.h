#pragma once

namespace mk::test {

/// Counts heap allocations made between start() and stop() in this test binary (linking
/// this file replaces the global operator new of the binary that uses it).
class AllocationCounter {
public:
    static void start();
    /// Stops counting and returns the allocations since start().
    static long stop();
};

} // namespace mk::test
