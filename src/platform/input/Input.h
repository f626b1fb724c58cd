#pragma once
#include <string_view>

#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/math/Vec2.h"

namespace mk {

/// What behaviour code reads about the player's fingers, mouse and keys in this frame.
/// Everything is in pixels with the origin at the bottom-left; the window size is Screen's.
/// A state read as "down" or "up" is true in exactly one frame.
class Input {
public:
    /// Touches this frame; without a touch screen the held left mouse button is finger 0.
    static int touchCount();
    /// Touch `i` (0 is the oldest finger); out of range is logged and gives finger -1, canceled.
    static Touch getTouch(int i);
    /// On at every program start. Off: only the first finger is reported.
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool on);
    /// Whether the device reports fingers; otherwise the mouse stands in for finger 0.
    static bool touchSupported();

    /// Pixels; on a touch screen the first finger moves it.
    static Vec2 mousePosition();
    /// 0 left, 1 right, 2 middle; on a touch screen the first finger is the left button.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);

    /// Held now / went down this frame / came up this frame.
    static bool getKey(Key k);
    static bool getKeyDown(Key k);
    static bool getKeyUp(Key k);
    /// Any key or mouse button held / pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();

    /// "Fire1" (left mouse or Left Ctrl), "Fire2", "Fire3", "Jump", "Submit", "Cancel", "Back".
    /// Held, down this frame, up this frame; unknown names are logged once and read false.
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);
    /// The platform back button (Escape on the desktop) went down this frame.
    static bool backButtonDown() { return getKeyDown(Key::Escape); }

    /// "Horizontal" or "Vertical", smoothed, in [-1, 1].
    static float getAxis(std::string_view name);
    /// Same, unsmoothed: -1, 0 or 1.
    static float getAxisRaw(std::string_view name);
};

} // namespace mk
