/*
 * Keeps the playback state of one source: a main clip with its position, plus a list of one-shots
 * that each have their own. Starting a sound only sets state and reports it to the audio system's
 * journal; advance(), called from that system's endFrame(), moves the positions and ends or wraps
 * the voices. Enabling registers the source, and disabling stops and unregisters it.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/math/MathUtil.h"

namespace mk {

MK_METHODS(AudioSource, MK_METHOD(AudioSource, play), MK_METHOD(AudioSource, stop),
           MK_METHOD(AudioSource, pause), MK_METHOD(AudioSource, unPause))

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip_(other.clip_), volume_(other.volume_), pitch_(other.pitch_), loop_(other.loop_),
      mute_(other.mute_), spatialBlend_(other.spatialBlend_), minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_), dopplerLevel_(other.dopplerLevel_),
      playOnCreate_(other.playOnCreate_) {}

AudioSource::~AudioSource() {
    // A negative slot means no system lists this source, which is also the case once the system
    // itself was destroyed.
    if (slot_ < 0) return;
    if (Program* p = Program::currentOrNull())
        if (AudioSystem* s = p->findSystem<AudioSystem>()) s->remove(*this);
}

void AudioSource::setClip(AudioClip clip) {
    if (clip == clip_) return;
    // Only the main clip's state is reset; one-shots already started play on.
    playing_ = paused_ = seekPending_ = false;
    position_ = 0;
    clip_ = std::move(clip);
}

bool AudioSource::canPlay(const char* what, bool needsClip) {
    const char* problem = nullptr;
    if (!isActiveAndEnabled())
        problem = " while it is disabled or inactive";
    else if (needsClip && clip_.isNull())
        problem = " without a clip";
    if (!problem) return true;
    // One flag serves both play() and playOneShot(), so after the first refusal both stay quiet
    // until onEnable() clears it.
    if (!warned_) {
        warned_ = true;
        Log::warn("AudioSource " + (gameObject() ? gameObject()->name() : std::string("?")) + ": cannot " +
                  what + problem);
    }
    return false;
}

void AudioSource::play() {
    if (!canPlay("play", true)) return;
    // Without a pending setTime(), a paused or already playing clip goes back to the start.
    if (!seekPending_) position_ = 0;
    seekPending_ = false;
    playing_ = true;
    paused_ = false;
    // advance() skips the frame noted here, so time that passed before the start is not counted.
    startFrame_ = Time::frameCount();
    AudioSystem::current().recordPlay(*this, clip_, volume_, false);
}

void AudioSource::stop() {
    playing_ = paused_ = seekPending_ = false;
    position_ = 0;
    oneShots_.clear();
}

void AudioSource::pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_ || !isActiveAndEnabled()) return;
    paused_ = false;
    playing_ = true;
}

void AudioSource::setTime(float seconds) {
    double len = clip_.lengthPrecise();
    // Infinity and NaN go to 0, not to the end. On a 2 s clip, 5 becomes 2; without a clip the
    // length is 0, so the position is 0 too.
    position_ = seconds < 0 || !std::isfinite(seconds) ? 0.0 : (seconds > len ? len : seconds);
    seekPending_ = true;
}

void AudioSource::setVolume(float v) {
    volume_ = math::clamp01(v);
}
void AudioSource::setPitch(float p) {
    pitch_ = math::clamp(p, 0.0f, 3.0f);
}
void AudioSource::setSpatialBlend(float b) {
    spatialBlend_ = math::clamp01(b);
}
void AudioSource::setMinDistance(float d) {
    minDistance_ = d > 0 ? d : 0.0f;
}
void AudioSource::setMaxDistance(float d) {
    maxDistance_ = d > 0 ? d : 0.0f;
}
void AudioSource::setDopplerLevel(float d) {
    dopplerLevel_ = math::clamp(d, 0.0f, 5.0f);
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
    if (!canPlay("play a one-shot", false)) return;
    if (clip.isNull()) return;
    if (oneShots_.capacity() == 0) oneShots_.reserve(kMaxOneShots);
    // New one-shots are appended and erasing keeps the order, so the front one is the oldest.
    if (oneShots_.size() >= static_cast<std::size_t>(kMaxOneShots)) oneShots_.erase(oneShots_.begin());
    OneShot& o = oneShots_.emplace_back();
    o.clip = clip;
    o.volumeScale = volumeScale > 0 ? volumeScale : 0.0f;
    o.startFrame = Time::frameCount();
    AudioSystem::current().recordPlay(*this, clip, volume_ * o.volumeScale, true);
}

void AudioSource::onEnable() {
    warned_ = false;
    AudioSystem::current().add(*this);
    if (playOnCreate_ && !clip_.isNull()) play();
}

void AudioSource::onDisable() {
    stop();
    if (AudioSystem* s = Program::current().findSystem<AudioSystem>()) s->remove(*this);
}

// Unlike stop(), this leaves the one-shots running.
void AudioSource::finishPlayback() {
    playing_ = false;
    position_ = 0;
}

void AudioSource::advance(double seconds, std::uint64_t frame) {
    const double step = seconds * pitch_;
    if (playing_ && startFrame_ != frame) {
        const double len = clip_.lengthPrecise();
        // Once the clock moves, an earlier seek no longer counts, so a later play() starts from 0.
        seekPending_ = false;
        position_ += step;
        if (position_ >= len) {
            // Looping keeps the overshoot: 2.3 s into a 2 s clip goes on at 0.3 s. The length test
            // keeps a zero length out of fmod; such a looping clip stays at 0.
            if (loop_ && len > 0)
                position_ = std::fmod(position_, len);
            else if (!loop_)
                finishPlayback();
            else
                position_ = 0;
        }
    }
    for (std::size_t i = 0; i < oneShots_.size();) {
        OneShot& o = oneShots_[i];
        if (o.startFrame != frame) o.position += step;
        if (o.position >= o.clip.lengthPrecise() && o.startFrame != frame) {
            // Erasing moves the next one-shot into index i, so i must not be increased here.
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

} // namespace mk
