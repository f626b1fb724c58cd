#pragma once
#include <cstdint>

namespace mk {

/// The calendar time the game reads (reminder due times, achievement dates), in seconds since
/// the epoch. Unpinned it is the machine's clock; pinned it is a start time plus the program's
/// own unscaled time, so a recorded session reads the same times when it is replayed.
class WallClock {
public:
    static std::int64_t now();
    /// From now on, `start` plus the program's unscaled seconds.
    static void pin(std::int64_t start);
};

} // namespace mk
