/*
 * Two streams are seeded from one base seed, so draws through look() never shift the sequence that
 * next(), range() and value() take from.
 */
#include "platform/core/Random.h"

namespace mk {
namespace {
RandomStream playStream;
RandomStream seenStream;
std::uint64_t baseSeed = 1;
void seedBoth(std::uint64_t s) {
    playStream.seed(s);
    seenStream.seed(s ^ 0x6c6f6f6b5f6f6e6cull);
}
} // namespace

void Random::seed(std::uint64_t seedValue) {
    baseSeed = seedValue;
    seedBoth(seedValue);
}

void Random::restart(std::uint64_t key) {
    // Mixes from baseSeed, which stays as it was, so the same key gives the same sequences again;
    // key 0 repeats those of seed().
    seedBoth(baseSeed ^ (key * 0x9e3779b97f4a7c15ull));
}

std::uint32_t Random::next() {
    return playStream.next();
}

int Random::range(int minInclusive, int maxExclusive) {
    return playStream.range(minInclusive, maxExclusive);
}

float Random::value() {
    return playStream.value();
}

float Random::range(float minInclusive, float maxInclusive) {
    return playStream.range(minInclusive, maxInclusive);
}

RandomStream& Random::look() {
    return seenStream;
}

} // namespace mk
