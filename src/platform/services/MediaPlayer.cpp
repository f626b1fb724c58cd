/*
 * Stands in for a movie player: each request is logged and refused, and nothing is ever playing.
 */
#include "platform/services/MediaPlayer.h"

#include <string>

#include "platform/core/Log.h"

namespace mk {

bool MediaPlayer::playFullScreen(std::string_view file, const Options&) {
    Log::info("Cannot play " + std::string(file) + ": this build has no video decoder");
    return false;
}

bool MediaPlayer::isPlaying() {
    return false;
}

} // namespace mk
