#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/media/MediaFile.h"
#include "platform/media/VideoEvent.h"
#include "platform/render/Texture.h"

namespace mk {

class MediaSystem;

/// Plays one video file into a texture (shown by a raw image widget, or full screen by
/// VideoScreen). The owner holds it; the program's MediaSystem pumps it once a frame, and
/// its events reach the listener then, on the main thread. Main thread only.
///
/// Make one with MediaSystem::make(); the back end (libmpv, or the sandbox of tests) does
/// the decoding, this class keeps the rules the same for both: one file at a time, play()
/// before Prepared plays once prepared, stop() silences every event of the file, a file
/// that is not ready after kPrepareTimeout is an error.
class VideoPlayer {
public:
    using Listener = std::function<void(const VideoEvent&)>;
    enum class State { Idle, Preparing, Prepared, Playing, Ended };
    /// Wall-clock seconds a file may take to open before it counts as an error.
    static constexpr double kPrepareTimeout = 10;

    virtual ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    /// Opens `file` paused at its start; Prepared or Error follows. Stops what played before.
    void prepare(MediaFile file);
    /// Plays the prepared file (or the file being prepared, once it is); Started follows.
    void play();
    /// Stops and forgets the file; no event of it follows. The last picture stays.
    void stop();
    /// Starts again at the end instead of finishing.
    void setLooping(bool on);
    bool looping() const { return looping_; }
    /// Seconds into the file to play from (the next file's start when none is open).
    void setTime(double seconds);

    State state() const { return state_; }
    bool isPrepared() const { return state_ == State::Prepared || state_ == State::Playing; }
    bool isPlaying() const { return state_ == State::Playing; }
    /// The picture, null until the first frame; its pixels change as the video plays.
    Texture texture() const { return texture_; }
    /// The video's own size in pixels; 0 until prepared.
    int width() const { return width_; }
    int height() const { return height_; }
    /// New pictures shown since the file was prepared (repeats of a picture not counted).
    std::uint64_t framesShown() const { return framesShown_; }
    /// The name of the file, for log lines.
    const std::string& fileName() const { return fileName_; }

    /// Called with every event; the listener may destroy the player.
    void setListener(Listener listener) { listener_ = std::move(listener); }

    /// MediaSystem, once a frame: advances the back end and delivers its events.
    void pump(float unscaledDt);
    /// MediaSystem, when the game's sound setting changes.
    void setMuted(bool on);
    bool isMuted() const { return muted_; }

protected:
    explicit VideoPlayer(MediaSystem& system);

    // ---- the back end ----
    virtual void backendPrepare(MediaFile file) = 0;
    virtual void backendPlay() = 0;
    virtual void backendStop() = 0;
    virtual void backendSetLooping(bool on) = 0;
    virtual void backendSetTime(double seconds) = 0;
    virtual void backendSetMuted(bool on) = 0;
    virtual void backendPump(float unscaledDt) = 0;

    // ---- what the back end reports, from backendPump ----
    void reportPrepared(int width, int height);
    /// The player runs (after backendPlay): Started once per file.
    void reportRunning();
    void reportEnded();
    void reportFailed(const std::string& why);
    /// Pixels of a new picture, width × height × 4 RGBA with rows bottom to top, to fill now;
    /// each call counts one frame shown.
    std::span<std::uint8_t> framePixels(int width, int height);

    MediaSystem& system() { return system_; }

private:
    void post(VideoEventKind kind, std::string detail = {});
    void record(std::string what);

    MediaSystem& system_;
    State state_ = State::Idle;
    bool playWanted_ = false;
    bool startedSent_ = false;
    bool looping_ = false;
    bool muted_ = false;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t framesShown_ = 0;
    std::uint64_t generation_ = 0; // a new one at each prepare and stop
    std::string fileName_;
    std::chrono::steady_clock::time_point preparingSince_{};
    Texture texture_;
    Listener listener_;
    std::vector<VideoEvent> pending_;
    std::vector<VideoEvent> delivering_;
    // Cleared on destruction, so a listener that destroys its player ends the delivery loop.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace mk
