/*
 * Switches calendar time between the system clock and a pinned start, with the choice held in
 * file-wide state.
 */
#include "platform/core/WallClock.h"

#include <cmath>
#include <ctime>

#include "platform/core/Clock.h"
#include "platform/core/StaticReset.h"

namespace mk {
namespace {
bool pinned = false;
std::int64_t pinnedStart = 0;
} // namespace

MK_STATIC_RESET {
    pinned = false;
    pinnedStart = 0;
}

std::int64_t WallClock::now() {
    if (!pinned) return static_cast<std::int64_t>(std::time(nullptr));
    // Floored to whole seconds: a start of 100 with 2.9 unscaled seconds gone reads 102.
    return pinnedStart + static_cast<std::int64_t>(std::floor(Time::unscaledTime()));
}

void WallClock::pin(std::int64_t start) {
    pinned = true;
    pinnedStart = start;
}

} // namespace mk
