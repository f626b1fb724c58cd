#include "platform/core/Random.h"

namespace mk {
namespace {
RandomStream play;
RandomStream seen;
std::uint64_t base = 1;
void seedBoth(std::uint64_t s) {
    play.seed(s);
    seen.seed(s ^ 0x6c6f6f6b5f6f6e6cull);
}
} // namespace

void Random::seed(std::uint64_t seedValue) {
    base = seedValue;
    seedBoth(seedValue);
}

void Random::restart(std::uint64_t key) {
    seedBoth(base ^ (key * 0x9e3779b97f4a7c15ull));
}

std::uint32_t Random::next() {
    return play.next();
}

int Random::range(int minInclusive, int maxExclusive) {
    return play.range(minInclusive, maxExclusive);
}

float Random::value() {
    return play.value();
}

float Random::range(float minInclusive, float maxInclusive) {
    return play.range(minInclusive, maxInclusive);
}

RandomStream& Random::look() {
    return seen;
}

} // namespace mk
