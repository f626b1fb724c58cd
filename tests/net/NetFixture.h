#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/Program.h"

namespace mk::test {

/// Runs frames of `dt` until `done` holds or `realSeconds` of wall time have passed; the
/// worker thread needs real time, the frames hand its results over.
inline bool framesUntil(Program& program, const std::function<bool()>& done, double realSeconds = 10,
                        float dt = 0.02f) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        program.frame(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace mk::test
