/*
 * Samples one track by finding the two keys around a time and blending between them.
 */
#include "platform/anim/AnimTrack.h"

#include <algorithm>

namespace mk {

Vec3 AnimTrack::evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns ensure a key on both sides; keys at 1 and 3 give u = 0.25 at 1.5.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimKey& k) { return t < k.time; });
    auto lo = hi - 1;
    if (property == AnimProperty::Active) return lo->value;
    const float span = hi->time - lo->time;
    const float u = span > 0 ? (time - lo->time) / span : 1.0f;
    return Vec3::lerpUnclamped(lo->value, hi->value, u);
}

} // namespace mk
