#pragma once
#include <string>

namespace mk {

/// What a video player tells its owner, always on the main thread.
enum class VideoEventKind {
    Prepared, ///< the file is open and its first picture is ready; size known
    Started,  ///< playing, after play()
    Finished, ///< played to its end (never while looping)
    Error,    ///< could not be played (missing, truncated, undecodable); nothing more follows
};

struct VideoEvent {
    VideoEventKind kind;
    std::string detail; ///< the reason of an error; empty otherwise
};

/// "prepared", "started", "finished", "error".
const char* videoEventName(VideoEventKind kind);

} // namespace mk
