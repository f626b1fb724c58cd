/*
 * Keeps a player's state and turns what its backend reports into events for the listener. Requests
 * go down through the backend calls; the report functions come back up, move the state and queue
 * an event. pump() delivers the queue after the backend has had its turn, so prepare(), play() and
 * stop() do not call the listener themselves. generation_ changes with prepare() and stop(), which
 * lets a delivery under way notice that its file was let go.
 */
#include "platform/media/VideoPlayer.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/media/MediaSystem.h"
#include "platform/render/TextureRegistry.h"

namespace mk {

VideoPlayer::VideoPlayer(MediaSystem& system) : system_(system) {
    system_.add(*this);
    muted_ = system_.muted();
}

// alive_ is turned false first: a pump() whose listener destroyed this player holds its own
// pointer to the flag, and returns without touching a member.
VideoPlayer::~VideoPlayer() {
    *alive_ = false;
    system_.remove(*this);
    if (texture_) system_.giveBack(texture_);
}

void VideoPlayer::prepare(MediaFile file) {
    if (state_ != State::Idle) backendStop();
    fileName_ = file.name();
    record("prepare " + fileName_);
    // Set before anything can fail, since reportFailed() ignores a player that is Idle or Ended.
    state_ = State::Preparing;
    ++generation_;
    playWanted_ = false;
    startedSent_ = false;
    width_ = height_ = 0;
    framesShown_ = 0;
    pending_.clear();
    preparingSince_ = std::chrono::steady_clock::now();
    if (!file.isOpen()) {
        reportFailed(file.error());
        return;
    }
    backendPrepare(std::move(file));
}

// A play asked for while preparing is remembered and carried out by reportPrepared(). In Prepared
// it starts at once; in other states it is only recorded.
void VideoPlayer::play() {
    record("play");
    if (state_ == State::Preparing) {
        playWanted_ = true;
    } else if (state_ == State::Prepared) {
        state_ = State::Playing;
        backendPlay();
    }
}

void VideoPlayer::stop() {
    record("stop");
    if (state_ != State::Idle) backendStop();
    state_ = State::Idle;
    ++generation_;
    playWanted_ = false;
    pending_.clear();
}

void VideoPlayer::setLooping(bool on) {
    if (on == looping_) return;
    looping_ = on;
    record(on ? "loop on" : "loop off");
    backendSetLooping(on);
}

void VideoPlayer::setTime(double seconds) {
    record("time " + std::to_string(seconds));
    backendSetTime(seconds < 0 ? 0 : seconds);
}

void VideoPlayer::setMuted(bool on) {
    if (on == muted_) return;
    muted_ = on;
    backendSetMuted(on);
}

void VideoPlayer::pump(float unscaledDt) {
    if (state_ == State::Preparing) {
        // The steady clock keeps a change of the system time from causing or delaying the timeout.
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - preparingSince_;
        if (waited.count() > kPrepareTimeout) {
            backendStop();
            reportFailed("not ready after " + std::to_string(static_cast<int>(kPrepareTimeout)) + " s");
        }
    }
    if (state_ != State::Idle) backendPump(unscaledDt);
    if (pending_.empty()) return;
    // The listener may stop, restart or destroy this player: deliver from a copy, and stop
    // at once when it is gone.
    delivering_.swap(pending_);
    const std::shared_ptr<bool> alive = alive_;
    // A copy, so the listener can be replaced while it runs.
    const Listener listener = listener_;
    const std::uint64_t generation = generation_;
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        const VideoEvent event = delivering_[i];
        if (listener) listener(event);
        if (!*alive) return;
        if (generation_ != generation) break; // what is left was of the file it let go
    }
    // Left in place, these events would return to pending_ at the next swap and be delivered
    // again.
    delivering_.clear();
}

void VideoPlayer::reportPrepared(int width, int height) {
    if (state_ != State::Preparing) return;
    width_ = width;
    height_ = height;
    state_ = State::Prepared;
    post(VideoEventKind::Prepared);
    if (playWanted_) {
        playWanted_ = false;
        // Playing comes before backendPlay(), because a backend may call reportRunning() from
        // inside it, and that is ignored in another state.
        state_ = State::Playing;
        backendPlay();
    }
}

void VideoPlayer::reportRunning() {
    // A backend may report running repeatedly, as after a seek; Started goes out once for each
    // prepare().
    if (state_ != State::Playing || startedSent_) return;
    startedSent_ = true;
    post(VideoEventKind::Started);
}

void VideoPlayer::reportEnded() {
    if (state_ != State::Playing && state_ != State::Prepared) return;
    state_ = State::Ended;
    post(VideoEventKind::Finished);
}

void VideoPlayer::reportFailed(const std::string& why) {
    if (state_ == State::Idle || state_ == State::Ended) return;
    Log::warn("Video " + fileName_ + ": cannot play it (" + why + ")");
    state_ = State::Ended;
    playWanted_ = false;
    post(VideoEventKind::Error, why);
}

std::span<std::uint8_t> VideoPlayer::framePixels(int width, int height) {
    // Taken with the first picture and kept for later files; the destructor gives it back.
    if (!texture_) texture_ = system_.takeTexture();
    ++framesShown_;
    return TextureRegistry::current().editPixels(texture_, width, height);
}

void VideoPlayer::post(VideoEventKind kind, std::string detail) {
    pending_.push_back({kind, std::move(detail)});
}

void VideoPlayer::record(std::string what) {
    system_.record(std::move(what));
}

} // namespace mk
