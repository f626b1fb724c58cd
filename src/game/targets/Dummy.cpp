/*
 * Places the object by the elapsed share of the current segment, start plus Difference times
 * percent, so frame steps do not add up to an error.
 */
#include "game/targets/Dummy.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"

namespace mk {

MK_METHODS(Dummy)

void Dummy::beginSegment(Vec3 from, int to) {
    count = to;
    start = from;
    Difference = targetpos[static_cast<std::size_t>(to)]->position() - from;
    timer = 0;
}

void Dummy::onStart() {
    if (targetpos.empty() || !targetpos.front()) return;
    // The way from the object's own position to the first point counts as a segment: 10 s over 4
    // points gives 2.5 s each.
    seconds = Fulltimervalue / static_cast<float>(targetpos.size());
    beginSegment(transform()->position(), 0);
}

void Dummy::onUpdate() {
    if (targetpos.empty() || (seconds > 0 && timer >= seconds)) return;
    timer += Time::deltaTime();
    // a path of no time jumps to the end of each segment rather than dividing by zero
    percent = seconds > 0 ? std::min(timer / seconds, 1.0f) : 1.0f;
    transform()->setPosition(start + Difference * percent);
    Transform* at = targetpos[static_cast<std::size_t>(count)].get();
    const std::size_t next = static_cast<std::size_t>(count) + 1;
    // The next segment starts at the point itself, which keeps it on the line between the two
    // points.
    if (at && next < targetpos.size() && targetpos[next] &&
        Vec3::distance(transform()->position(), at->position()) < kHandOver)
        beginSegment(at->position(), static_cast<int>(next));
}

} // namespace mk
