#pragma once
#include <functional>

#include "PlayOptions.h"

namespace mk {

class SceneRenderer;

/// What an observer of the frame loop sees after each frame is drawn, before it is shown.
struct DrawnFrame {
    int number = 0;
    int width = 0, height = 0;
    SceneRenderer& scene;
    /// Draws the same frame again (the world, the screen blood, the interface).
    std::function<void()> redraw;
};

/// The desktop game: one program, its window, renderers and sound, and the frame loop.
class PlayApp {
public:
    explicit PlayApp(PlayOptions options) : options_(std::move(options)) {}
    /// A run that hands each drawn frame to `observer`, on the fixed step and in a hidden window
    /// as a screenshot run; it ends when the observer answers false.
    PlayApp(PlayOptions options, std::function<bool(const DrawnFrame&)> observer)
        : options_(std::move(options)), observer_(std::move(observer)) {}
    /// Runs until the window closes, the game quits, or the screenshot is written; the exit code.
    int run();

private:
    PlayOptions options_;
    std::function<bool(const DrawnFrame&)> observer_;
};

} // namespace mk
