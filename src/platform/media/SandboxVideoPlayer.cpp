/*
 * Plays a video by the clock instead of decoding it, with plain grey frames as its picture.
 * Preparing and playing only set step_; the next backendPump() carries the step out and reports
 * it, while a file that fails the format check is reported at once. While running, position_
 * gathers unscaled time and decides which frame is due and when the file ends or wraps.
 */
#include "platform/media/SandboxVideoPlayer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <unistd.h>

#include "platform/media/MediaSystem.h"
#include "platform/media/Mp4Length.h"

namespace mk {
namespace {

bool looksLikeMp4(int fd) {
    char head[8] = {};
    ssize_t n = 0;
    do {
        n = ::pread(fd, head, sizeof head, 0);
    } while (n < 0 && errno == EINTR);
    // A file shorter than 8 bytes gives a short read and is turned down.
    return n == static_cast<ssize_t>(sizeof head) && std::equal(head + 4, head + 8, "ftyp");
}

} // namespace

void SandboxVideoPlayer::backendPrepare(MediaFile file) {
    running_ = false;
    frameIndex_ = 0;
    if (!looksLikeMp4(file.fd())) {
        step_ = Step::None;
        reportFailed("unrecognized file format");
        return;
    }
    seconds_ = system().sandbox().seconds;
    if (system().sandbox().lengthOfFile) seconds_ = Mp4Length::seconds(file.fd()).value_or(seconds_);
    step_ = Step::Prepare;
}

void SandboxVideoPlayer::backendPlay() {
    step_ = Step::Play;
}

void SandboxVideoPlayer::backendStop() {
    step_ = Step::None;
    running_ = false;
    position_ = 0;
}

void SandboxVideoPlayer::backendPump(float unscaledDt) {
    const MediaSystem::SandboxVideo& video = system().sandbox();
    if (step_ == Step::Prepare) {
        // Cleared before reporting: if play was already asked for, reportPrepared() calls
        // backendPlay() at once, and the Play step it sets must survive for the next pump.
        step_ = Step::None;
        drawFrame();
        reportPrepared(video.width, video.height);
        return;
    }
    if (step_ == Step::Play) {
        step_ = Step::None;
        running_ = true;
        reportRunning();
        return;
    }
    if (!running_) return;
    position_ += unscaledDt;
    if (position_ >= seconds_) {
        if (!looping()) {
            running_ = false;
            reportEnded();
            return;
        }
        // Keeps the overshoot: in a 2 s video, 2.5 becomes 0.5. The frame index restarts as well,
        // or nothing would be drawn until the position passed the old index.
        position_ = std::fmod(position_, seconds_);
        frameIndex_ = 0;
    }
    // At 30 frames a second, 0.5 s makes frame 15 due. A long step skips the frames between and
    // draws once.
    const auto due = static_cast<std::uint64_t>(position_ * video.framesPerSecond);
    if (due > frameIndex_) {
        frameIndex_ = due;
        drawFrame();
    }
}

// Frame 0 has shade 64, frame 15 has 184, and frame 16 is back at 64.
void SandboxVideoPlayer::drawFrame() {
    const MediaSystem::SandboxVideo& video = system().sandbox();
    std::span<std::uint8_t> px = framePixels(video.width, video.height);
    // A grey that steps with the frame, so a screenshot shows the picture moving.
    const auto shade = static_cast<std::uint8_t>(64 + (frameIndex_ * 8) % 128);
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = shade;
        px[i + 3] = 255;
    }
}

} // namespace mk
