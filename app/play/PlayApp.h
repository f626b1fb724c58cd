#pragma once
#include "PlayOptions.h"

namespace mk {

/// The desktop game: one program, its window, renderers and sound, and the frame loop.
class PlayApp {
public:
    explicit PlayApp(PlayOptions options) : options_(std::move(options)) {}
    /// Runs until the window closes, the game quits, or the screenshot is written; the exit code.
    int run();

private:
    PlayOptions options_;
};

} // namespace mk
