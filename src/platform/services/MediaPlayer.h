#pragma once
#include <filesystem>
#include <string_view>

namespace mk {

/// The full-screen movie player of the game's own movies (the splash): routes to a
/// VideoScreen, which fits the movie on black above every page and goes when it ends.
class MediaPlayer {
public:
    enum class Scaling { AspectFit };
    struct Options {
        bool blackBackground = true;
        bool showControls = false; ///< there are none; a movie plays to its end
        Scaling scaling = Scaling::AspectFit;
    };
    /// Where the movies named to playFullScreen are (the first scene sets the assets' folder).
    static std::filesystem::path MoviesFolder;

    /// Plays `file` of MoviesFolder full screen, replacing one that plays; false (logged)
    /// when it cannot be opened. A file that opens and will not play ends the same way, a
    /// frame or so later.
    static bool playFullScreen(std::string_view file, const Options& options);
    /// Whether a movie is on screen.
    static bool isPlaying();
    /// Takes the movie off the screen.
    static void stop();
};

} // namespace mk
