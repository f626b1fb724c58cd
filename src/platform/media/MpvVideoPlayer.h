#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/MediaFile.h"
#include "platform/media/VideoPlayer.h"

struct mpv_handle;
struct mpv_render_context;

namespace mk {

/// A player on libmpv (loaded when the first player asks, see MpvLibrary), which demuxes, decodes, keeps
/// sound and picture in step and loops. Pictures come through its software render API into the player's
/// texture, in the window and headless alike, so events and frame counts are the same everywhere. Each file
/// is handed over as an open descriptor: mpv opens nothing by name, follows no link and loads no side files,
/// scripts or configuration. Its read-ahead and the picture are capped, so a player's memory stays bounded
/// whatever the file claims.
class MpvVideoPlayer : public VideoPlayer {
public:
    /// Largest picture drawn; a bigger video is scaled down into it.
    static constexpr int kMaxWidth = 1280;
    static constexpr int kMaxHeight = 720;
    /// mpv's own messages of one file that reach the log, at most.
    static constexpr int kLogLinesPerFile = 8;

    /// Starts loading libmpv on its worker thread, so a front end that will play videos has
    /// it by the time the first one asks; returns at once.
    static void preload();

    explicit MpvVideoPlayer(MediaSystem& system);
    ~MpvVideoPlayer() override;

private:
    void backendPrepare(MediaFile file) override;
    void backendPlay() override;
    void backendStop() override;
    void backendSetLooping(bool on) override;
    void backendSetTime(double seconds) override;
    void backendSetMuted(bool on) override;
    void backendPump(float unscaledDt) override;

    void open(MediaFile file);
    void openWaiting();
    bool start();
    void setFlag(const char* name, bool on);
    void handleEvents();
    void fileLoaded();
    void fileEnded(int reason, int error);
    void logMessage(const char* prefix, const char* level, const char* text);
    void render();
    bool drawInto(std::uint8_t* pixels, int width, int height);

    mpv_handle* mpv_ = nullptr;
    mpv_render_context* render_ = nullptr;
    bool failedToStart_ = false;
    bool loading_ = false;   // a loadfile was sent and its file has not started yet
    bool loaded_ = false;    // the file is open and its size known
    bool restarted_ = false; // the file is decoded to its start position
    bool paused_ = true;
    double startAt_ = 0;
    double duration_ = 0;
    double lastPosition_ = 0;
    int drawWidth_ = 0;
    int drawHeight_ = 0;
    int logLines_ = 0;
    std::uint64_t lastPictureHash_ = 0;
    MediaFile waiting_;                 // prepared while libmpv was still loading
    bool playAsked_ = false;            // while waiting
    std::vector<std::uint8_t> surface_; // mpv draws rows top to bottom here, 64-byte aligned
    std::size_t surfaceOffset_ = 0;
};

} // namespace mk
