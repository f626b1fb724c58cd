/*
 * Expands a 64-bit seed into four 32-bit state words and steps them to make its numbers. The
 * ranges and fractions are built on next(), so they share that state, and the order of calls
 * decides which values come out.
 */
#include "platform/core/RandomStream.h"

namespace mk {
namespace {
std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
// Advances `x` in place, so seed() gets two different words from two calls.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
} // namespace

void RandomStream::seed(std::uint64_t seedValue) {
    std::uint64_t a = splitmix(seedValue), b = splitmix(seedValue);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    // The set bit keeps the state from being all zero, which next() could never leave: shifts,
    // xors and rotations of zero stay zero.
    s_[3] = static_cast<std::uint32_t>(b >> 32) | 1u;
}

std::uint32_t RandomStream::next() {
    std::uint32_t result = rotl(s_[1] * 5u, 7) * 9u;
    std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int RandomStream::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, as the span may not fit an int: -2000000000 to 2000000000 spans
    // 4000000000.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(next() % span));
}

float RandomStream::value() {
    // A float holds 24 bits exactly, so the largest draw, 0xFFFFFF, gives exactly 1.
    return static_cast<float>(next() >> 8) / static_cast<float>(0xFFFFFF);
}

float RandomStream::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

} // namespace mk
