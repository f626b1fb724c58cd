/*
 * Moves a clip's playback clock, turning non-finite times into 0, and expresses it in clip
 * lengths.
 */
#include "platform/anim/ClipState.h"

#include <cmath>

namespace mk {

void ClipState::setTime(float seconds) {
    time_ = std::isfinite(seconds) ? seconds : 0.0f;
    seekPending_ = true;
}

float ClipState::normalizedTime() const {
    const float len = length();
    return len > 0 ? static_cast<float>(time_ / len) : 0.0f;
}

} // namespace mk
