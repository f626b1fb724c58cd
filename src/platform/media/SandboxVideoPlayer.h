#pragma once
#include "platform/media/VideoPlayer.h"

namespace mk {

/// A player that decodes nothing, for tests of what stands on videos: a file that starts
/// like an MP4 ("ftyp" at byte 4) prepares on the next frame with the sandbox's size, plays
/// its seconds of unscaled time (or the file's own length, where the sandbox says so) in
/// frames of its rate, and finishes; anything else is an error, as a real player would find. The
/// MediaSystem's journal records what it was asked.
class SandboxVideoPlayer : public VideoPlayer {
public:
    explicit SandboxVideoPlayer(MediaSystem& system) : VideoPlayer(system) {}

private:
    void backendPrepare(MediaFile file) override;
    void backendPlay() override;
    void backendStop() override;
    void backendSetLooping(bool) override {}
    void backendSetTime(double seconds) override { position_ = seconds; }
    void backendSetMuted(bool) override {}
    void backendPump(float unscaledDt) override;
    void drawFrame();

    enum class Step { None, Prepare, Play };
    Step step_ = Step::None;
    bool running_ = false;
    double position_ = 0;
    double seconds_ = 0; // of the file prepared
    std::uint64_t frameIndex_ = 0;
};

} // namespace mk
