#include "Music.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <future>

#include "Synth.h"

namespace soundgen {
namespace {

using Scale = std::array<int, 7>;
constexpr Scale kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr Scale kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr Scale kDorian = {0, 2, 3, 5, 7, 9, 10};

struct Bed {
    const char* name;
    float bpm;
    int root; // MIDI note of the key
    Scale scale;
    std::array<int, 4> chords; // scale degrees, two bars each
    float drums;               // 0 leaves them out
    float brightness;          // of the pad
    std::uint32_t seed;
};

// MIDI note of a scale degree (any integer, octaves wrap) above the key's root.
float degree(const Bed& b, int d) {
    const int octave = d >= 0 ? d / 7 : -((6 - d) / 7);
    return static_cast<float>(b.root + 12 * octave + b.scale[static_cast<std::size_t>(d - 7 * octave)]);
}

void drumsOfBar(Track& t, float bar, float beat, float level, std::uint32_t seed) {
    for (int k = 0; k < 4; ++k) {
        const float at = bar + beat * static_cast<float>(k);
        if (k % 2 == 0)
            add(t, at, Thump{.fromHz = 150, .toHz = 48, .fall = 0.03f, .decay = 0.12f, .gain = level});
        else
            add(t, at,
                NoiseBurst{.attack = 0.001f,
                           .decay = 0.05f,
                           .length = 0.25f,
                           .fromHz = 1800,
                           .toHz = 1200,
                           .q = 0.8f,
                           .band = Band::Pass,
                           .gain = 0.9f * level,
                           .seed = seed + static_cast<std::uint32_t>(k)});
        for (int h = 0; h < 2; ++h)
            add(t, at + 0.5f * beat * static_cast<float>(h),
                crack(8000, h ? 0.012f : 0.02f, (h ? 0.25f : 0.4f) * level,
                      seed + 17 + static_cast<std::uint32_t>(h)));
    }
}

Sound render(const Bed& b) {
    constexpr int kBars = 16;
    // whole frames a beat, so every bar starts on a sample and the loop length is exact
    const float beat = static_cast<float>(frames(60.0f / b.bpm)) / kRate;
    const float bar = 4 * beat;
    Track t(bar * kBars, true);
    Noise n(b.seed);
    for (int i = 0; i < kBars; ++i) {
        const float at = bar * static_cast<float>(i);
        const int chord = b.chords[static_cast<std::size_t>((i / 2) % 4)];
        const bool second = i >= kBars / 2;
        if (i % 2 == 0)
            for (int v : {0, 2, 4})
                addPad(t, at, midiHz(degree(b, chord + v)), 2 * bar + 0.4f, 0.12f, b.brightness);
        // bass on one and three, the fifth pushing into the next bar
        addBass(t, at, midiHz(degree(b, chord) - 24), 1.9f * beat, 0.35f);
        addBass(t, at + 2 * beat, midiHz(degree(b, chord + (i % 2 ? 4 : 0)) - 24), 1.9f * beat, 0.3f);
        // a plucked arpeggio in eighths; its figure turns over in the second half
        static constexpr int kUp[8] = {0, 2, 4, 7, 4, 2, 4, 7};
        static constexpr int kTurn[8] = {7, 4, 2, 4, 0, 4, 2, 9};
        for (int e = 0; e < 8; ++e) {
            const int step = second ? kTurn[e] : kUp[e];
            addPluck(t, at + 0.5f * beat * static_cast<float>(e), midiHz(degree(b, chord + step) + 12),
                     0.45f * bar, e % 2 ? 0.14f : 0.2f, b.seed + static_cast<std::uint32_t>(i * 8 + e));
        }
        if (b.drums > 0)
            drumsOfBar(t, at, beat, 0.5f * b.drums, b.seed + 100 + static_cast<std::uint32_t>(i));
        // a bell melody over the second half, a chord tone at each bar's start
        if (second) {
            int step = chord + 7 + 2 * static_cast<int>(3 * n.unit());
            for (int q = 0; q < 4; ++q) {
                if (q > 0 && n.unit() < 0.35f) continue; // rests keep it from nagging
                addBell(t, at + beat * static_cast<float>(q), midiHz(degree(b, step)), 1.2f * beat, 0.12f);
                step += n.unit() < 0.5f ? -1 : 1;
            }
        }
    }
    return {b.name, t.finish(0.8f)};
}

Sound jingle(const char* name, bool won) {
    Track t(won ? 2.6f : 2.4f, false);
    if (won) {
        const float notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i) {
            const float at = 0.11f * static_cast<float>(i);
            addPluck(t, at, midiHz(notes[i]), 0.5f, 0.4f, 200 + static_cast<std::uint32_t>(i));
            addBell(t, at, midiHz(notes[i] + 12), 0.6f, 0.2f);
        }
        for (float note : {60.0f, 64.0f, 67.0f, 72.0f}) addPad(t, 0.44f, midiHz(note), 2.1f, 0.25f, 0.7f);
        addBell(t, 0.44f, midiHz(84), 2.0f, 0.35f);
        add(t, 0.44f, Thump{.fromHz = 120, .toHz = 50, .fall = 0.03f, .decay = 0.15f, .gain = 0.5f});
    } else {
        const float notes[] = {67, 66, 65, 63}; // sinking onto the minor third of the last chord
        for (int i = 0; i < 4; ++i) {
            const float at = 0.28f * static_cast<float>(i);
            const float length = i == 3 ? 1.3f : 0.35f;
            addPad(t, at, midiHz(notes[i]), length, 0.35f, 0.3f);
            addPluck(t, at, midiHz(notes[i] - 12), length, 0.3f, 300 + static_cast<std::uint32_t>(i), 0.7f);
        }
        for (float note : {48.0f, 51.0f, 55.0f}) addPad(t, 0.84f, midiHz(note), 1.5f, 0.2f, 0.2f);
    }
    return {name, t.finish(0.85f)};
}

} // namespace

std::vector<Sound> music() {
    const Bed beds[] = {
        {"MusicMenu", 100, 55, kMajor, {0, 5, 3, 4}, 0.6f, 0.6f, 1},
        {"MusicSelect", 92, 55, kMajor, {3, 0, 5, 4}, 0, 0.5f, 2},
        {"MusicTHEME1", 96, 57, kDorian, {0, 3, 6, 4}, 0.8f, 0.5f, 3},
        {"MusicTHEME2", 84, 52, kMinor, {0, 5, 2, 6}, 0.4f, 0.3f, 4},
        {"MusicTHEME3", 108, 50, kMinor, {0, 6, 5, 4}, 1.0f, 0.7f, 5},
    };
    // the beds are the bulk of the work and share nothing: one thread each
    std::vector<std::future<Sound>> pending;
    for (const Bed& b : beds) pending.push_back(std::async(std::launch::async, [&b] { return render(b); }));
    std::vector<Sound> out;
    for (auto& p : pending) out.push_back(p.get());
    out.push_back(jingle("LevelComplete", true));
    out.push_back(jingle("LevelFail", false));
    return out;
}

} // namespace soundgen
