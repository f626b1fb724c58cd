#pragma once
#include <cstdint>

namespace mk {

/// One seedable stream of random numbers (xoshiro128**).
class RandomStream {
public:
    void seed(std::uint64_t s);
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    float value();
    std::uint32_t next();

private:
    std::uint32_t s_[4] = {0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x1234567u};
};

} // namespace mk
