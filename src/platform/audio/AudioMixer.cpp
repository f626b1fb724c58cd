/*
 * Turns the game's list of voices into clamped stereo output. Each take matches the list against
 * the held voices, adds new ones, refreshes gains and step through place, and drops those no
 * longer listed. Each mix then sums the held voices through mixVoice, which moves their cursors
 * on. Cursors therefore run on their own between takes, and take moves one only when it has
 * drifted too far.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace mk {
namespace {

// A voice this far (seconds) from where the game says it is jumps to the game's position.
constexpr double kResyncSeconds = 0.15;

float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

AudioMixer::AudioMixer(int outputRate) : outputRate_(std::max(outputRate, 1)) {
    voices_.reserve(kMaxVoices);
}

void AudioMixer::place(Voice& v, const AudioVoice& from) const {
    float gain = from.volume;
    float pan = 0;
    const float blend = std::clamp(from.spatialBlend, 0.0f, 1.0f);
    if (blend > 0) {
        const Vec3 d = from.worldPosition - listenerPos_;
        const float dist = std::sqrt(dot(d, d));
        const float minD = std::max(from.minDistance, 0.01f);
        // inverse fall-off from the near distance, flat beyond the far one
        const float att = minD / std::clamp(dist, minD, std::max(from.maxDistance, minD));
        // With blend 0.5, near distance 1 and distance 4, att is 0.25 and the gain is scaled by
        // 0.5 + 0.125 = 0.625.
        gain *= (1 - blend) + blend * att;
        // At almost zero distance there is no direction to divide out, so the sound stays centred.
        if (dist > 1e-4f) pan = blend * std::clamp(dot(d, listenerRight_) / dist, -1.0f, 1.0f);
    }
    if (pan == 0) {
        v.gainLeft = v.gainRight = gain; // the pan law's rounding must not colour a centred sound
    } else {
        // Maps pan -1..1 to a quarter circle. The factor √2 makes both sides approach the plain
        // gain near the centre; fully right gives about 0 and 1.414 times the gain.
        const float angle = (pan + 1) * 0.25f * 3.14159265f;
        v.gainLeft = gain * std::cos(angle) * 1.41421356f;
        v.gainRight = gain * std::sin(angle) * 1.41421356f;
    }
    // A 22050 Hz clip at 44100 Hz output and pitch 2 steps 0.5 × 2 = 1 frame. Negative pitch
    // counts as 0, which holds the cursor.
    v.step = v.rate / outputRate_ * std::max(from.pitch, 0.0f);
    v.loop = from.loop;
}

void AudioMixer::take(const std::vector<AudioVoice>& voices, Vec3 listenerPosition, Vec3 listenerRight) {
    listenerPos_ = listenerPosition;
    listenerRight_ = listenerRight;
    for (Voice& v : voices_) v.seen = false;
    for (const AudioVoice& in : voices) {
        const auto data = in.clip.sampleData();
        if (!data || data->empty()) continue;
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
            // The seen test stops two one-shots of the same clip and source from claiming one held
            // voice.
            return !v.seen && v.source == in.source && v.key == data.get() && v.oneShot == in.oneShot;
        });
        if (it == voices_.end()) {
            if (voices_.size() >= kMaxVoices) continue;
            Voice fresh;
            fresh.source = in.source;
            fresh.key = data.get();
            // Shared ownership keeps the buffer alive, so the address in key cannot pass to
            // another buffer while the voice is held.
            fresh.samples = data;
            fresh.oneShot = in.oneShot;
            fresh.channels = std::max(in.clip.channels(), 1);
            fresh.rate = in.clip.sampleRate();
            fresh.cursor = in.position * fresh.rate;
            voices_.push_back(std::move(fresh));
            it = voices_.end() - 1;
        } else if (std::abs(it->cursor / it->rate - in.position) > kResyncSeconds) {
            it->cursor = in.position * it->rate;
        }
        it->seen = true;
        place(*it, in);
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.seen; });
}

void AudioMixer::mixVoice(Voice& v, float* out, int frames) const {
    const std::vector<float>& s = *v.samples;
    const std::size_t ch = static_cast<std::size_t>(v.channels);
    const std::size_t count = s.size() / ch;
    if (count < 1) return;
    const auto clipFrames = static_cast<double>(count);
    for (int i = 0; i < frames; ++i) {
        if (v.cursor >= clipFrames) {
            if (!v.loop) break;
            // fmod keeps the fraction, so the loop stays in time: 100.5 in a 100-frame clip
            // becomes 0.5.
            v.cursor = std::fmod(v.cursor, clipFrames);
        }
        const auto f0 = static_cast<std::size_t>(v.cursor);
        // The last frame blends into frame 0 when looping, otherwise into itself.
        const std::size_t f1 = f0 + 1 < count ? f0 + 1 : (v.loop ? 0 : f0);
        // at the output's own rate and pitch 1 the step is whole and this reads samples as they are
        const auto t = static_cast<float>(v.cursor - static_cast<double>(f0));
        const float l = s[f0 * ch] + (s[f1 * ch] - s[f0 * ch]) * t;
        const float r = ch > 1 ? s[f0 * ch + 1] + (s[f1 * ch + 1] - s[f0 * ch + 1]) * t : l;
        out[2 * i] += l * v.gainLeft;
        out[2 * i + 1] += r * v.gainRight;
        v.cursor += v.step;
    }
}

void AudioMixer::mix(float* out, int frames) {
    // mixVoice adds to the buffer, so it must start at zero; clamping waits until all voices are
    // summed.
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& v : voices_) mixVoice(v, out, frames);
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace mk
