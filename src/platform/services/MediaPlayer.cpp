/*
 * Shows at most one movie at a time, as a VideoScreen opened in the current program's world.
 * playFullScreen takes down the previous movie, opens the file and hands it over, and the
 * reference left in shownScreen is what isPlaying and stop work through.
 */
#include "platform/services/MediaPlayer.h"

#include <string>

#include "platform/core/Program.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"
#include "platform/media/MediaFile.h"
#include "platform/media/VideoScreen.h"
#include "platform/ui/RawImage.h"

namespace mk {
namespace {

Ref<VideoScreen> shownScreen;

} // namespace

std::filesystem::path MediaPlayer::MoviesFolder;

MK_STATIC_RESET {
    MediaPlayer::MoviesFolder.clear();
    shownScreen = nullptr;
}

bool MediaPlayer::playFullScreen(std::string_view file, const Options& options) {
    stop();
    const std::filesystem::path name{std::string(file)};
    // Only a plain name: the game's movies are its own, never a path handed in from outside.
    MediaFile opened = name.has_parent_path() || MoviesFolder.empty()
                           ? MediaFile::refused(std::string(file), "not a movie of the game")
                           : MediaFile::fromPath(MoviesFolder / name);
    // Read before the move below, after which `opened` can no longer be asked. The screen is made
    // either way, so a refused file goes through VideoScreen too.
    const bool ok = opened.isOpen();
    VideoScreen* shown = VideoScreen::open(Program::current().world(), std::move(opened));
    if (RawImage* black = shown->Backdrop.get(); black && !options.blackBackground)
        black->setColor({0, 0, 0, 0});
    shownScreen = shown;
    return ok;
}

bool MediaPlayer::isPlaying() {
    const VideoScreen* s = shownScreen.get();
    // The reference can outlast the movie, so a screen already destroyed counts as not playing.
    return s && !s->destroyed();
}

void MediaPlayer::stop() {
    if (VideoScreen* s = shownScreen.get()) s->close();
    shownScreen = nullptr;
}

} // namespace mk
