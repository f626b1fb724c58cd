/*
 * Keeps one generator state for the whole process, and every draw advances it, so the same seed
 * and the same sequence of calls give the same numbers. An integer or float drawn in between
 * shifts all later results.
 */
#include "platform/core/Random.h"

namespace mk {
namespace {
std::uint32_t s[4] = {0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x1234567u};
std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
} // namespace

void Random::seed(std::uint64_t seedValue) {
    // splitmix advances seedValue through its reference, so the second call yields a different
    // word from the first.
    std::uint64_t a = splitmix(seedValue), b = splitmix(seedValue);
    s[0] = static_cast<std::uint32_t>(a);
    s[1] = static_cast<std::uint32_t>(a >> 32);
    s[2] = static_cast<std::uint32_t>(b);
    // The forced low bit keeps the state from being all zero, which the xor and shift steps could
    // never leave.
    s[3] = static_cast<std::uint32_t>(b >> 32) | 1u;
}

std::uint32_t Random::next() {
    std::uint32_t result = rotl(s[1] * 5u, 7) * 9u;
    std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracted in 64 bits because the span can exceed an int: from -2147483648 to 2147483647 it
    // is 4294967295.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(next() % span));
}

float Random::value() {
    // The top 24 bits fit a float exactly, and dividing by 16777215 makes both 0 and 1 reachable.
    return static_cast<float>(next() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

} // namespace mk
