#pragma once

namespace mk {

/// Size of the game's window in pixels (landscape), set by the front end or a test driver.
/// Back to 1280x720 at every program start.
class Screen {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
    /// Whether the screen may sleep; the game keeps it awake during play.
    static bool keepAwake();
    static void setKeepAwake(bool on);
};

} // namespace mk
