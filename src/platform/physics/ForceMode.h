#pragma once
#include <cstdint>

namespace mk {

/// How a push given to a rigid body is read.
enum class ForceMode : std::uint8_t {
    Force,         ///< newtons, spread over the next physics step; heavier bodies move less
    Acceleration,  ///< metres per second squared over the next step, whatever the mass
    Impulse,       ///< newton-seconds, applied at once; heavier bodies move less
    VelocityChange ///< metres per second added at once, whatever the mass
};

} // namespace mk
