/*
 * Synthesises sounds by summing voices sample by sample into a shared Track. A voice turns its
 * times into frame counts, keeps its own oscillator, noise and filter state, and mixes through
 * Track::add, so voices can overlap and come in any order. Track::finish then rescales the sum, so
 * gains matter only relative to other voices on the same track. It comes last because it gives the
 * buffer away.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Negative times become frame 0, which keeps the cast to an unsigned type valid.
std::size_t frames(float seconds) {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * kRate));
}

float midiHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// The state must never be zero, since shifts and xors would keep it there. Dropping 8 bits leaves
// 24, which a float holds exactly; dividing by 2^23 and subtracting 1 gives -1 up to just below 1.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

float Noise::unit() {
    return 0.5f * (next() + 1.0f);
}

void Svf::set(float hz, float q) {
    // The tangent blows up at half the sample rate, so the cutoff stops at 0.45 of it. Only
    // coefficients change here; s1_ and s2_ carry on, so a sweep can call this between samples.
    g_ = std::tan(kPi * std::clamp(hz, 10.0f, 0.45f * kRate) / kRate);
    k_ = 1.0f / std::max(q, 0.1f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

Svf::Out Svf::step(float in) {
    const float v3 = in - s2_;
    const float v1 = a1_ * s1_ + a2_ * v3;
    const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
    // Both integrator states update only after v1 and v2 are known, because those need the old
    // values.
    s1_ = 2 * v1 - s1_;
    s2_ = 2 * v2 - s2_;
    return {v2, v1, in - k_ * v1 - v2};
}

void Track::add(std::size_t at, float v) {
    if (samples_.empty()) return;
    if (at >= samples_.size()) {
        if (!loops_) return;
        at %= samples_.size();
    }
    samples_[at] += v;
}

std::vector<float> Track::finish(float peak) {
    float most = 0;
    for (float s : samples_) most = std::max(most, std::abs(s));
    // A silent track gets scale 0 instead of a division by zero.
    const float scale = most > 0 ? peak / most : 0;
    for (float& s : samples_) s *= scale;
    if (!loops_) {
        const std::size_t fade = std::min(samples_.size(), frames(0.005f));
        for (std::size_t i = 0; i < fade; ++i)
            samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return std::move(samples_);
}

namespace {

// Rises linearly over `attack`, then falls by e every `decay` seconds.
float envelope(float t, float attack, float decay) {
    // With a zero attack the first branch is never taken for t >= 0, so nothing divides by zero.
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

} // namespace

void add(Track& t, float at, const NoiseBurst& b) {
    Noise n(b.seed);
    Svf f;
    const std::size_t start = frames(at), count = frames(b.length);
    // The glide moves in equal ratios, so both frequencies must be positive: from 4000 to 1000 Hz
    // it passes 2000 halfway.
    const float glide = std::log(b.toHz / b.fromHz);
    for (std::size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / kRate;
        // Retuning costs a tangent, so it happens every 16 frames. Frame 0 is included because a
        // new filter has zero coefficients.
        if ((i & 15) == 0)
            f.set(b.fromHz * std::exp(glide * std::min(1.0f, time / (b.attack + b.decay))), b.q);
        const Svf::Out o = f.step(n.next());
        const float v = b.band == Band::Low ? o.low : b.band == Band::Pass ? o.band : o.high;
        t.add(start + i, b.gain * envelope(time, b.attack, b.decay) * v);
    }
}

NoiseBurst crack(float hz, float decay, float gain, std::uint32_t seed) {
    return {.attack = std::min(0.0005f, decay / 4),
            .decay = decay,
            .length = decay * 6,
            .fromHz = hz,
            .toHz = hz,
            .band = Band::High,
            .gain = gain,
            .seed = seed};
}

void addModes(Track& t, float at, std::initializer_list<Mode> modes, float gain) {
    const std::size_t start = frames(at);
    for (const Mode& m : modes) {
        // After seven ring times the level is e^-7, about 0.001, so the cut is hardly audible.
        const std::size_t count = frames(m.ring * 7);
        const float w = 2 * kPi * m.hz / kRate;
        for (std::size_t i = 0; i < count; ++i) {
            const float time = static_cast<float>(i) / kRate;
            t.add(start + i,
                  gain * m.gain * envelope(time, 0.0005f, m.ring) * std::sin(w * static_cast<float>(i)));
        }
    }
}

void add(Track& t, float at, const Thump& th) {
    const std::size_t start = frames(at), count = frames(th.decay * 7);
    float phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / kRate;
        const float hz = th.toHz + (th.fromHz - th.toHz) * std::exp(-time / th.fall);
        // Phase is accumulated because the pitch changes; multiplying the current pitch by time
        // would bend it wrongly.
        phase += 2 * kPi * hz / kRate;
        t.add(start + i, th.gain * envelope(time, 0.001f, th.decay) * std::sin(phase));
    }
}

void addPluck(Track& t, float at, float hz, float seconds, float gain, std::uint32_t seed, float damping) {
    // The loop is a whole number of frames: 440 Hz gives 100.2, cut to 100. The minimum of 2 gives
    // each slot a distinct neighbour.
    const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / hz));
    std::vector<float> ring(period);
    Noise n(seed);
    // a burst through two soft low-passes: a warm pluck under the music, not a fizz
    float a = 0, b = 0;
    for (float& s : ring) {
        a += 0.45f * (n.next() - a);
        s = b += 0.45f * (a - b);
    }
    const std::size_t start = frames(at), count = frames(seconds);
    const std::size_t release = frames(0.03f);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = i % period;
        const float out = ring[k];
        // Blending with the next sample dulls the tone on each pass, and 0.996 makes it die away.
        // At the last slot the index wraps to slot 0, already refreshed and next to play.
        ring[k] = 0.996f * (damping * out + (1 - damping) * ring[(k + 1) % period]);
        const float tail =
            i + release > count ? static_cast<float>(count - i) / static_cast<float>(release) : 1.0f;
        t.add(start + i, gain * tail * out);
    }
}

void addPad(Track& t, float at, float hz, float seconds, float gain, float brightness) {
    const std::size_t start = frames(at), count = frames(seconds);
    // The ramps take at most 0.3 and 0.4 of the note, so they never overlap, however short it is.
    const float attack = std::min(0.6f, seconds * 0.3f), release = std::min(0.8f, seconds * 0.4f);
    Svf f;
    f.set(hz * (2.0f + 4.0f * brightness), 0.6f);
    float p1 = 0, p2 = 0.37f;
    const float d1 = hz * 0.997f / kRate, d2 = hz * 1.003f / kRate;
    for (std::size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / kRate;
        p1 += d1;
        p2 += d2;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        const float saw = (2 * p1 - 1) + (2 * p2 - 1);
        float env = std::min(1.0f, time / attack);
        if (time > seconds - release) env *= std::max(0.0f, (seconds - time) / release);
        t.add(start + i, gain * env * 0.5f * f.step(saw).low);
    }
}

void addBass(Track& t, float at, float hz, float seconds, float gain) {
    const std::size_t start = frames(at), count = frames(seconds);
    const float w = 2 * kPi * hz / kRate;
    const std::size_t release = frames(0.02f);
    for (std::size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / kRate;
        const float x = w * static_cast<float>(i);
        float env = envelope(time, 0.005f, 0.6f);
        // Adding release to i avoids the unsigned wrap that count - release would give on very
        // short notes.
        if (i + release > count) env *= static_cast<float>(count - i) / static_cast<float>(release);
        t.add(start + i, gain * env * (std::sin(x) + 0.25f * std::sin(2 * x) * std::exp(-time * 8)));
    }
}

void addBell(Track& t, float at, float hz, float seconds, float gain) {
    const std::size_t start = frames(at), count = frames(seconds);
    // The 3.5 ratio puts partials off the harmonic series, and the falling index below mellows the
    // strike towards a plain sine.
    const float wc = 2 * kPi * hz / kRate, wm = wc * 3.5f;
    for (std::size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / kRate;
        const float x = static_cast<float>(i);
        const float index = 2.0f * std::exp(-time * 6);
        const float fade = std::min(1.0f, (seconds - time) / 0.05f);
        t.add(start + i, gain * fade * envelope(time, 0.002f, seconds * 0.3f) *
                             std::sin(wc * x + index * std::sin(wm * x)));
    }
}

} // namespace soundgen
