#pragma once
#include <string_view>

namespace mk {

/// The full-screen movie player. This build has no video decoder: play() reports that it
/// cannot play, and callers go on as if the movie had ended.
class MediaPlayer {
public:
    enum class Scaling { AspectFit };
    struct Options {
        bool blackBackground = true;
        bool showControls = false;
        Scaling scaling = Scaling::AspectFit;
    };
    /// Plays `file` full screen; false when it cannot (logged), true once it has started.
    static bool playFullScreen(std::string_view file, const Options& options);
    /// Whether a movie is playing.
    static bool isPlaying();
};

} // namespace mk
