#pragma once
#include <cstdint>

namespace mk {

/// The program's seedable random source (xoshiro128**). Reset at every program start.
class Random {
public:
    static void seed(std::uint64_t s);
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float value();
    static std::uint32_t next();
};

} // namespace mk
