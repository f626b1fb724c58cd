#include "platform/media/MpvVideoPlayer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/MpvLibrary.h"

namespace mk {
namespace {

bool startFailureLogged = false;

const MpvLibrary::Api& lib() {
    return MpvLibrary::api();
}

MK_STATIC_RESET {
    startFailureLogged = false;
}

// Options that keep mpv to the one descriptor it is given and to bounded memory. Names it
// does not know (another version) are skipped.
struct Option {
    const char* name;
    const char* value;
};
constexpr Option kOptions[] = {
    {"vo", "libmpv"},
    {"config", "no"},
    {"terminal", "no"},
    {"idle", "yes"},
    {"pause", "yes"},
    {"keep-open", "no"},
    {"framedrop", "no"}, // every frame reaches the picture, so counts are the file's own
    {"hwdec", "no"},
    {"ytdl", "no"},
    {"load-scripts", "no"},
    {"osc", "no"},
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"audio-file-auto", "no"},
    {"sub-auto", "no"},
    {"cover-art-auto", "no"},
    {"autoload-files", "no"},
    {"audio-display", "no"},
    {"osd-level", "0"},
    {"cache", "no"},
    {"demuxer-max-bytes", "4MiB"},
    {"demuxer-max-back-bytes", "1MiB"},
    {"demuxer-readahead-secs", "2"},
};

// FNV-1a over every 8th word: enough to tell two frames of a video apart, cheap at any size.
std::uint64_t pictureHash(const std::uint8_t* pixels, std::size_t bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i + 8 <= bytes; i += 64) {
        std::uint64_t word = 0;
        std::memcpy(&word, pixels + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    return h;
}

std::string trimmedLine(const char* text) {
    std::string s = text ? text : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

} // namespace

void MpvVideoPlayer::preload() {
    MpvLibrary::poll();
}

MpvVideoPlayer::MpvVideoPlayer(MediaSystem& system) : VideoPlayer(system) {}

MpvVideoPlayer::~MpvVideoPlayer() {
    if (render_) lib().renderContextFree(render_);
    if (mpv_) lib().terminateDestroy(mpv_);
}

bool MpvVideoPlayer::start() {
    if (mpv_) return true;
    if (failedToStart_) return false;
    mpv_handle* mpv = lib().create();
    if (!mpv) {
        failedToStart_ = true;
        if (!startFailureLogged)
            Log::warn(
                "Video: libmpv could not be started (it needs the C numeric locale); videos are skipped");
        startFailureLogged = true;
        return false;
    }
    for (const Option& o : kOptions) lib().setOptionString(mpv, o.name, o.value);
    if (system().audioOutput()) {
        // No speaker to be had: the picture plays alone (mpv's null output can stall on a pause).
        lib().setOptionString(mpv, "ao", "pulse,alsa");
        lib().setOptionString(mpv, "audio-fallback-to-null", "no");
    } else {
        lib().setOptionString(mpv, "aid", "no");
    }
    lib().setOptionString(mpv, "loop-file", looping() ? "inf" : "no");
    lib().setOptionString(mpv, "mute", isMuted() ? "yes" : "no");
    lib().requestLogMessages(mpv, "warn");
    int rc = lib().initialize(mpv);
    mpv_render_context* render = nullptr;
    if (rc >= 0) {
        char api[] = MPV_RENDER_API_TYPE_SW;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, api}, {MPV_RENDER_PARAM_INVALID, nullptr}};
        rc = lib().renderContextCreate(&render, mpv, params);
    }
    if (rc < 0) {
        failedToStart_ = true;
        if (!startFailureLogged)
            Log::warn(std::string("Video: libmpv could not be started (") + lib().errorString(rc) +
                      "); videos are skipped");
        startFailureLogged = true;
        lib().terminateDestroy(mpv);
        return false;
    }
    // Read as events, never asked for while playing: a synchronous read waits on mpv's core,
    // which may be waiting on this thread to draw, and a frame not drawn in time is dropped.
    lib().observeProperty(mpv, 0, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_ = mpv;
    render_ = render;
    return true;
}

void MpvVideoPlayer::setFlag(const char* name, bool on) {
    if (mpv_) lib().setPropertyString(mpv_, name, on ? "yes" : "no");
}

void MpvVideoPlayer::backendPrepare(MediaFile file) {
    waiting_ = MediaFile();
    playAsked_ = false;
    if (!mpv_) {
        const MpvLibrary::State library = MpvLibrary::poll();
        if (library == MpvLibrary::State::Loading) { // opened once it is there, a frame or a few later
            waiting_ = std::move(file);
            return;
        }
        if (library == MpvLibrary::State::Missing) {
            reportFailed("libmpv could not be loaded");
            return;
        }
    }
    open(std::move(file));
}

void MpvVideoPlayer::openWaiting() {
    const MpvLibrary::State library = MpvLibrary::poll();
    if (library == MpvLibrary::State::Loading) return;
    MediaFile file = std::move(waiting_);
    waiting_ = MediaFile();
    if (library == MpvLibrary::State::Missing) {
        reportFailed("libmpv could not be loaded");
        return;
    }
    open(std::move(file));
    if (std::exchange(playAsked_, false)) backendPlay();
}

void MpvVideoPlayer::open(MediaFile file) {
    if (!start()) {
        reportFailed("libmpv could not be started");
        return;
    }
    restarted_ = false;
    paused_ = true;
    loaded_ = false;
    duration_ = 0;
    lastPosition_ = 0;
    logLines_ = 0;
    setFlag("pause", true);
    lib().setPropertyString(mpv_, "start", startAt_ > 0 ? std::to_string(startAt_).c_str() : "none");
    const int fd = file.release();
    const std::string url = "fdclose://" + std::to_string(fd);
    const char* command[] = {"loadfile", url.c_str(), "replace", nullptr};
    if (lib().command(mpv_, command) < 0) {
        ::close(fd);
        reportFailed("libmpv refused the file");
        return;
    }
    loading_ = true;
}

void MpvVideoPlayer::backendPlay() {
    if (waiting_.isOpen()) {
        playAsked_ = true;
        return;
    }
    paused_ = false;
    setFlag("pause", false);
    if (restarted_) reportRunning();
}

void MpvVideoPlayer::backendStop() {
    waiting_ = MediaFile();
    playAsked_ = false;
    if (!mpv_) return;
    const char* command[] = {"stop", nullptr};
    lib().command(mpv_, command);
    restarted_ = false;
    paused_ = true;
}

void MpvVideoPlayer::backendSetLooping(bool on) {
    if (mpv_) lib().setPropertyString(mpv_, "loop-file", on ? "inf" : "no");
}

void MpvVideoPlayer::backendSetTime(double seconds) {
    startAt_ = seconds;
    if (!mpv_ || !isPrepared()) return;
    const std::string at = std::to_string(seconds);
    const char* command[] = {"seek", at.c_str(), "absolute+exact", nullptr};
    lib().command(mpv_, command);
}

void MpvVideoPlayer::backendSetMuted(bool on) {
    setFlag("mute", on);
}

void MpvVideoPlayer::backendPump(float) {
    if (waiting_.isOpen()) openWaiting();
    if (!mpv_) return;
    handleEvents();
    render();
}

void MpvVideoPlayer::handleEvents() {
    while (mpv_) {
        const mpv_event* e = lib().waitEvent(mpv_, 0);
        if (e->event_id == MPV_EVENT_NONE) return;
        switch (e->event_id) {
        case MPV_EVENT_START_FILE:
            loading_ = false; // what follows is of the file just sent
            break;
        case MPV_EVENT_FILE_LOADED:
            if (!loading_) fileLoaded();
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            if (loading_) break;
            restarted_ = true;
            if (!paused_) reportRunning();
            break;
        case MPV_EVENT_END_FILE:
            if (!loading_) {
                const auto* end = static_cast<const mpv_event_end_file*>(e->data);
                fileEnded(end->reason, end->error);
            }
            break;
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto* p = static_cast<const mpv_event_property*>(e->data);
            if (!loading_ && p->format == MPV_FORMAT_DOUBLE && p->data)
                lastPosition_ = std::max(lastPosition_, *static_cast<const double*>(p->data));
            break;
        }
        case MPV_EVENT_LOG_MESSAGE: {
            const auto* m = static_cast<const mpv_event_log_message*>(e->data);
            logMessage(m->prefix, m->level, m->text);
            break;
        }
        case MPV_EVENT_SHUTDOWN:
            reportFailed("libmpv shut down");
            return;
        default:
            break;
        }
    }
}

void MpvVideoPlayer::fileLoaded() {
    loaded_ = true;
    std::int64_t w = 0;
    std::int64_t h = 0;
    lib().getProperty(mpv_, "width", MPV_FORMAT_INT64, &w);
    lib().getProperty(mpv_, "height", MPV_FORMAT_INT64, &h);
    duration_ = 0;
    lib().getProperty(mpv_, "duration", MPV_FORMAT_DOUBLE, &duration_);
    if (w > 0 && h > 0 && w <= 65536 && h <= 65536) {
        const double scale = std::min({1.0, static_cast<double>(kMaxWidth) / static_cast<double>(w),
                                       static_cast<double>(kMaxHeight) / static_cast<double>(h)});
        drawWidth_ = std::max(1, static_cast<int>(static_cast<double>(w) * scale));
        drawHeight_ = std::max(1, static_cast<int>(static_cast<double>(h) * scale));
        const std::size_t stride = static_cast<std::size_t>(drawWidth_) * 4;
        surface_.assign(stride * static_cast<std::size_t>(drawHeight_) + 64, 0);
        const auto address = reinterpret_cast<std::uintptr_t>(surface_.data());
        surfaceOffset_ = (64 - address % 64) % 64;
    } else {
        w = h = 0;
        drawWidth_ = drawHeight_ = 0;
    }
    reportPrepared(static_cast<int>(w), static_cast<int>(h));
}

void MpvVideoPlayer::fileEnded(int reason, int error) {
    if (reason == MPV_END_FILE_REASON_ERROR) {
        reportFailed(lib().errorString(error));
    } else if (reason == MPV_END_FILE_REASON_EOF) {
        // A cut-short download still opens and plays up to its cut, then ends "normally".
        const double slack = 0.25 + 0.05 * duration_;
        if (drawWidth_ > 0 && framesShown() == 0)
            reportFailed("no picture could be decoded");
        else if (drawWidth_ > 0 && duration_ > 0 && lastPosition_ < duration_ - slack)
            reportFailed("it ends early, at " + std::to_string(lastPosition_) + " s of " +
                         std::to_string(duration_) + " s");
        else
            reportEnded();
    }
}

bool MpvVideoPlayer::drawInto(std::uint8_t* pixels, int width, int height) {
    int size[2] = {width, height};
    std::size_t stride = static_cast<std::size_t>(width) * 4;
    char format[] = "rgb0";
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                 {MPV_RENDER_PARAM_SW_FORMAT, format},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, pixels},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    return lib().renderContextRender(render_, params) >= 0;
}

void MpvVideoPlayer::logMessage(const char* prefix, const char* level, const char* text) {
    if (logLines_ > kLogLinesPerFile) return;
    if (logLines_++ == kLogLinesPerFile) {
        Log::info("Video " + fileName() + ": further messages of libmpv left out");
        return;
    }
    Log::info("Video " + fileName() + ": libmpv " + (level ? level : "") + " (" + (prefix ? prefix : "") +
              "): " + trimmedLine(text));
}

void MpvVideoPlayer::render() {
    if (!render_ || (lib().renderContextUpdate(render_) & MPV_RENDER_UPDATE_FRAME) == 0) return;
    // mpv waits for each frame it queued to be drawn (and drops it after a while): a frame
    // with no picture to go to (the last file's before this one is loaded, or a sound-only
    // file's) is drawn all the same, into a scrap surface, and shown nowhere.
    const bool shown = loaded_ && drawWidth_ > 0;
    if (!shown) {
        alignas(64) static std::uint8_t scrap[16 * 16 * 4];
        drawInto(scrap, 16, 16);
        return;
    }
    const std::size_t stride = static_cast<std::size_t>(drawWidth_) * 4;
    std::uint8_t* pixels = surface_.data() + surfaceOffset_;
    if (!drawInto(pixels, drawWidth_, drawHeight_)) return;
    // mpv hands the same picture over more than once (a redraw on pause, on a new file), and
    // its frame flags do not say so reliably: a picture is new when it differs from the last.
    // A repeat is already in the texture, so it is neither copied nor uploaded again.
    const std::uint64_t hash = pictureHash(pixels, stride * static_cast<std::size_t>(drawHeight_));
    if (hash == lastPictureHash_ && texture()) return;
    lastPictureHash_ = hash;
    std::span<std::uint8_t> out = framePixels(drawWidth_, drawHeight_);
    for (int y = 0; y < drawHeight_; ++y) {
        const std::uint8_t* src = pixels + static_cast<std::size_t>(y) * stride;
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(drawHeight_ - 1 - y) * stride;
        for (int x = 0; x < drawWidth_; ++x, src += 4, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 255;
        }
    }
}

} // namespace mk
