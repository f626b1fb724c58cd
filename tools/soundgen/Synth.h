// The few voices every generated sound is built from. A Track is a buffer of mono samples at
// kRate; every voice adds itself into it at a start frame. A looping track adds circularly, so
// a tail that runs past the end rings on at the start and the loop has no seam by construction.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;
inline constexpr float kPi = 3.14159265f;

/// Seconds to frames at kRate.
std::size_t frames(float seconds);
/// Equal-tempered pitch of a MIDI note number.
float midiHz(float note);

/// xorshift noise in [-1, 1]; a seed gives the same sound on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float next();
    /// Uniform in [0, 1).
    float unit();

private:
    std::uint32_t state_;
};

/// A two-pole state-variable filter; stays stable while its cutoff sweeps.
class Svf {
public:
    void set(float hz, float q);
    /// Low, band and high pass of one input sample.
    struct Out {
        float low, band, high;
    };
    Out step(float in);

private:
    float g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, s1_ = 0, s2_ = 0;
};

class Track {
public:
    Track(float seconds, bool loops) : samples_(frames(seconds)), loops_(loops) {}
    std::size_t size() const { return samples_.size(); }
    /// Adds v at frame `at`; past the end it wraps for a loop and is dropped otherwise.
    void add(std::size_t at, float v);
    /// Scales to the given peak and, for a one-shot, fades the last few milliseconds so it
    /// ends on silence.
    std::vector<float> finish(float peak);

private:
    std::vector<float> samples_;
    bool loops_;
};

enum class Band : std::uint8_t { Low, Pass, High };

/// Filtered noise under an attack/decay envelope; the cutoff glides from `fromHz` to `toHz`
/// over the decay.
struct NoiseBurst {
    float attack = 0.001f, decay = 0.1f, length = 0.5f;
    float fromHz = 4000, toHz = 4000, q = 0.7f;
    Band band = Band::Low;
    float gain = 1;
    std::uint32_t seed = 1;
};
void add(Track& t, float at, const NoiseBurst& b);
/// A tick of high-passed noise that dies in about `decay` seconds: cracks, clicks, hats.
NoiseBurst crack(float hz, float decay, float gain, std::uint32_t seed);

/// A struck body: inharmonic partials, each with its own ring time (glass, metal, bells).
struct Mode {
    float hz, gain, ring;
};
void addModes(Track& t, float at, std::initializer_list<Mode> modes, float gain = 1);

/// A sine whose pitch falls exponentially from `fromHz` to `toHz` (thumps, kicks, pops).
struct Thump {
    float fromHz = 120, toHz = 50, fall = 0.05f, decay = 0.15f, gain = 1;
};
void add(Track& t, float at, const Thump& th);

/// A plucked string (Karplus-Strong): bright at first, darker as it rings.
void addPluck(Track& t, float at, float hz, float seconds, float gain, std::uint32_t seed,
              float damping = 0.5f);
/// A soft pad note: two detuned saws through a gentle low-pass, slow attack and release.
void addPad(Track& t, float at, float hz, float seconds, float gain, float brightness);
/// A round bass note: sine with a touch of its octave, plucky envelope.
void addBass(Track& t, float at, float hz, float seconds, float gain);
/// A bell (two-operator FM), for melodies, stars and jingles.
void addBell(Track& t, float at, float hz, float seconds, float gain);
/// Many small events scattered over `spread` seconds with falling loudness (breaking things).
template <class Event>
void scatter(Track& t, float at, int count, float spread, std::uint32_t seed, Event event) {
    Noise n(seed);
    for (int i = 0; i < count; ++i) {
        const float u = n.unit();
        const float when = at + spread * u * u; // crowded near the impact
        event(t, when, 1.0f - 0.7f * u, n);
    }
}

} // namespace soundgen
