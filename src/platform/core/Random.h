#pragma once
#include <cstdint>

#include "platform/core/RandomStream.h"

namespace mk {

/// The program's seedable random sources, reset at every program start. The draws that
/// decide play (where a target stands, how it moves) come from the play stream; those that
/// only decide what is seen and heard (particles, a sound's pitch, a coin's flight) come from
/// look(), so that switching the sound off or a longer rain never moves a target.
class Random {
public:
    static void seed(std::uint64_t s);
    /// Starts both streams afresh from the seed and `key`, as a scene load does: what a level
    /// draws then follows from the seed and the level alone, not from all that came before.
    static void restart(std::uint64_t key);
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float value();
    static std::uint32_t next();
    /// The stream of what is seen and heard only.
    static RandomStream& look();
};

} // namespace mk
