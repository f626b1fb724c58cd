#pragma once
#include "platform/math/Vec2.h"

namespace mk {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen as seen in the current frame.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    /// Pixels, origin at the bottom-left of the window.
    Vec2 position{};
    /// Pixels moved since the previous frame (0 in the frame the touch began).
    Vec2 deltaPosition{};
};

} // namespace mk
