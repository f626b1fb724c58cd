/*
 * Mixes the game's voices into an SDL stereo float stream, with two threads sharing the voice
 * list. On the game thread, update() matches the audio system's current voices to the ones already
 * playing, starts or drops voices, and refreshes gain, pan and speed through place(). On the
 * device thread, callback() clears the buffer and mix() adds each voice from its own cursor. The
 * SDL device lock guards the shared list, and without a device update() does nothing.
 */
#include "AudioOut.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace mk {
namespace {

// A voice this far (seconds) from where the game says it is jumps to the game's position.
constexpr double kResyncSeconds = 0.15;

float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

AudioOut::AudioOut() {
    voices_.reserve(kMaxVoices);
    incoming_.reserve(kMaxVoices);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn(std::string("No audio: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOut::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Frequency is the one property the device may change, so mix() can rely on two float channels
    // while the actual rate comes back in have.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::warn(std::string("No audio device, playing silent: ") + SDL_GetError());
        return;
    }
    // The device opens paused, so the rate is stored before the callback can start.
    deviceRate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

AudioOut::~AudioOut() {
    // Closing the device ends the callbacks before the voices they read are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::place(Voice& v, const AudioVoice& from) const {
    float gain = from.volume;
    float pan = 0;
    const float blend = std::clamp(from.spatialBlend, 0.0f, 1.0f);
    if (blend > 0) {
        const Vec3 d = from.worldPosition - listenerPos_;
        const float dist = std::sqrt(dot(d, d));
        const float minD = std::max(from.minDistance, 0.01f);
        // inverse fall-off from the near distance, flat beyond the far one
        const float att = minD / std::clamp(dist, minD, std::max(from.maxDistance, minD));
        // With blend 1, near distance 1 and a source 4 away, att is 0.25 and so is the factor;
        // with blend 0.5 it is 0.5 + 0.5 * 0.25 = 0.625.
        gain *= (1 - blend) + blend * att;
        if (dist > 1e-4f) pan = blend * std::clamp(dot(d, listenerRight_) / dist, -1.0f, 1.0f);
    }
    // Constant-power pan: the centre gives an angle of pi/4 and a gain of 1 on both sides, while
    // full right gives 0 left and about 1.414 right.
    const float angle = (pan + 1) * 0.25f * 3.14159265f;
    v.gainLeft = gain * std::cos(angle) * 1.41421356f;
    v.gainRight = gain * std::sin(angle) * 1.41421356f;
    // A 44100 Hz clip on a 48000 Hz device at pitch 1 advances 0.91875 clip frames per output
    // frame. A negative pitch becomes 0, which holds the cursor still.
    v.step = v.rate / deviceRate_ * std::max(from.pitch, 0.0f);
    v.loop = from.loop;
}

void AudioOut::update() {
    if (!device_) return;
    AudioSystem& audio = AudioSystem::current();
    audio.collectVoices(incoming_);
    if (const AudioListener* l = audio.listener()) {
        listenerPos_ = l->transform()->position();
        listenerRight_ = l->transform()->right();
    }
    // From here to the unlock the callback cannot run, so voices can be added, moved or erased
    // without mix() reading a half-changed list.
    SDL_LockAudioDevice(device_);
    for (Voice& v : voices_) v.seen = false;
    for (const AudioVoice& in : incoming_) {
        const auto data = in.clip.sampleData();
        if (!data || data->empty()) continue;
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
            // Skipping voices already seen lets two identical entries in one frame claim two
            // separate voices.
            return !v.seen && v.source == in.source && v.key == data.get() && v.oneShot == in.oneShot;
        });
        if (it == voices_.end()) {
            if (voices_.size() >= kMaxVoices) continue;
            Voice fresh;
            fresh.source = in.source;
            fresh.key = data.get();
            // Sharing ownership keeps the samples alive for the mixer and keeps key from pointing
            // at freed memory.
            fresh.samples = data;
            fresh.oneShot = in.oneShot;
            fresh.channels = std::max(in.clip.channels(), 1);
            fresh.rate = in.clip.sampleRate();
            fresh.cursor = in.position * fresh.rate;
            voices_.push_back(std::move(fresh));
            it = voices_.end() - 1;
        } else if (std::abs(it->cursor / it->rate - in.position) > kResyncSeconds) {
            // Smaller drift is left alone because moving the cursor is audible: 1.1 s against 1.0
            // s plays on, 1.2 s against 1.0 s jumps.
            it->cursor = in.position * it->rate;
        }
        it->seen = true;
        place(*it, in);
    }
    // A voice the game no longer reports stops here.
    std::erase_if(voices_, [](const Voice& v) { return !v.seen; });
    SDL_UnlockAudioDevice(device_);
}

void AudioOut::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    // One frame is two 4-byte floats, so 8192 bytes hold 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    std::fill(out, out + frames * 2, 0.0f);
    static_cast<AudioOut*>(self)->mix(out, frames);
}

void AudioOut::mix(float* out, int frames) {
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        const auto clipFrames = static_cast<double>(s.size() / static_cast<std::size_t>(v.channels));
        if (clipFrames < 1) continue;
        for (int i = 0; i < frames; ++i) {
            if (v.cursor >= clipFrames) {
                if (!v.loop) break;
                // Taking the remainder keeps the overshoot, so a loop does not lose time at its
                // seam.
                v.cursor = std::fmod(v.cursor, clipFrames);
            }
            const auto f0 = static_cast<std::size_t>(v.cursor);
            // The last frame blends towards the first when looping and towards itself otherwise,
            // which keeps the read inside the clip.
            const std::size_t f1 = f0 + 1 < static_cast<std::size_t>(clipFrames) ? f0 + 1 : (v.loop ? 0 : f0);
            const auto t = static_cast<float>(v.cursor - static_cast<double>(f0));
            const std::size_t ch = static_cast<std::size_t>(v.channels);
            const float l = s[f0 * ch] + (s[f1 * ch] - s[f0 * ch]) * t;
            // A mono clip feeds the same sample to both sides; beyond two channels, the extra ones
            // are not read.
            const float r = ch > 1 ? s[f0 * ch + 1] + (s[f1 * ch + 1] - s[f0 * ch + 1]) * t : l;
            out[2 * i] += l * v.gainLeft;
            out[2 * i + 1] += r * v.gainRight;
            v.cursor += v.step;
        }
    }
    // Clamping waits until the voices are summed, so one loud voice can still be offset by
    // another.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace mk
