/*
 * Synthesizes the game's one-shot sounds in code, without recorded samples. A builder makes a
 * Track of a fixed length in seconds, layers noise bursts, falling thumps and ringing modes onto
 * it at given times, and ends with finish, whose samples go out under the sound's name. Builders
 * with a breaks flag share the impact between hit and break, then lengthen the track and add
 * debris. The noise seeds are written out or derived from seeded draws, so changing one changes
 * the sound. effects() gathers the results into one list.
 */
#include "Effects.h"

#include <cmath>

#include "Synth.h"

namespace soundgen {
namespace {

Sound shot() {
    // The track is sized to its longest layer: the echo starts at 0.05 s and lasts 0.85 s, which
    // ends at 0.9 s exactly. Lengthening the echo means lengthening the track.
    Track t(0.9f, false);
    add(t, 0, crack(9000, 0.004f, 1.2f, 3));
    add(t, 0,
        NoiseBurst{.attack = 0.001f,
                   .decay = 0.09f,
                   .length = 0.6f,
                   .fromHz = 6000,
                   .toHz = 300,
                   .gain = 1.4f,
                   .seed = 4}); // the blast, darkening
    add(t, 0, Thump{.fromHz = 140, .toHz = 45, .fall = 0.03f, .decay = 0.12f, .gain = 0.9f});
    // the range answering back
    add(t, 0.05f,
        NoiseBurst{.attack = 0.04f,
                   .decay = 0.25f,
                   .length = 0.85f,
                   .fromHz = 1500,
                   .toHz = 250,
                   .gain = 0.35f,
                   .seed = 5});
    return {"Shot", t.finish(0.95f)};
}

// A mechanism: a tick of bright noise over a short metallic ring.
void latch(Track& t, float at, float hz, float gain, std::uint32_t seed) {
    add(t, at,
        NoiseBurst{.attack = 0.0003f,
                   .decay = 0.006f,
                   .length = 0.04f,
                   .fromHz = hz * 2,
                   .toHz = hz * 2,
                   .q = 2,
                   .band = Band::Pass,
                   .gain = gain * 3,
                   .seed = seed});
    // The ratios 1, 2.76 and 5.4 are close to those of a struck free bar. They are not whole
    // multiples, which makes the ring metallic rather than a musical note. At 1300 Hz the modes
    // lie at 1300, 3588 and 7020 Hz, the higher ones quieter and shorter.
    addModes(t, at, {{hz, 0.3f, 0.012f}, {hz * 2.76f, 0.2f, 0.008f}, {hz * 5.4f, 0.1f, 0.005f}}, gain);
}

// The times are latch starts in seconds and should leave room for the ring before the track ends.
Sound mechanism(const char* name, float seconds, std::initializer_list<float> times, float hz) {
    Track t(seconds, false);
    // Serves both as the noise seed and as the latch counter: the 11 subtracted below must match
    // this start. Reload at 900 Hz gets latches at 900, 990 and 1080 Hz.
    std::uint32_t seed = 11;
    for (float at : times) {
        latch(t, at, hz * (1 + 0.1f * static_cast<float>(seed - 11)), 1, seed);
        ++seed; // each latch of the action a little higher than the last
    }
    return {name, t.finish(0.7f)};
}

Sound shell() {
    Track t(0.5f, false);
    // a brass casing bouncing: each bounce quieter and sooner
    float at = 0, gain = 1;
    // The time step uses the gain before it shrinks, so the order of the two updates matters. The
    // bounces fall at 0, 0.12, 0.186 and about 0.222 s, with gains 1, 0.55, 0.30 and 0.17.
    for (int i = 0; i < 4; ++i, at += 0.12f * gain, gain *= 0.55f)
        addModes(t, at, {{3150, 0.5f, 0.05f}, {5230, 0.35f, 0.035f}, {7480, 0.2f, 0.02f}}, gain);
    return {"Shell", t.finish(0.5f)};
}

Sound wood(const char* name, bool breaks) {
    Track t(breaks ? 0.6f : 0.25f, false);
    add(t, 0,
        NoiseBurst{.decay = 0.02f,
                   .length = 0.15f,
                   .fromHz = 1100,
                   .toHz = 500,
                   .q = 1.5f,
                   .band = Band::Pass,
                   .gain = 2,
                   .seed = 21});
    // Low modes with decays of 40 ms and less give a dull knock instead of a ring.
    addModes(t, 0, {{190, 0.6f, 0.04f}, {420, 0.4f, 0.025f}, {730, 0.2f, 0.015f}});
    if (breaks)
        scatter(t, 0.01f, 14, 0.35f, 22, [](Track& tr, float when, float g, Noise& n) {
            // One splinter. The members of a braced initializer are evaluated in order, so the
            // pitch is drawn before the seed; another draw in between would change the later
            // splinters. A draw of 0.5 starts the sweep at 2750 Hz, and the added 1 keeps the seed
            // above zero.
            add(tr, when,
                NoiseBurst{.decay = 0.008f,
                           .length = 0.05f,
                           .fromHz = 1500 + 2500 * n.unit(),
                           .toHz = 800,
                           .q = 1.2f,
                           .band = Band::Pass,
                           .gain = 1.5f * g,
                           .seed = 1 + static_cast<std::uint32_t>(1000 * n.unit())});
        });
    return {name, t.finish(0.85f)};
}

Sound glass(const char* name, bool breaks) {
    Track t(breaks ? 0.8f : 0.35f, false);
    // The intact bottle is these four modes alone; breaking adds the noise and the shards on top.
    addModes(t, 0, {{2100, 0.5f, 0.06f}, {3470, 0.35f, 0.045f}, {5230, 0.25f, 0.03f}, {7010, 0.1f, 0.02f}});
    if (breaks) {
        add(t, 0,
            NoiseBurst{.decay = 0.05f,
                       .length = 0.3f,
                       .fromHz = 5000,
                       .toHz = 3000,
                       .band = Band::High,
                       .gain = 0.8f,
                       .seed = 31});
        scatter(t, 0.02f, 24, 0.5f, 32, [](Track& tr, float when, float g, Noise& n) {
            // Drawn once per shard and used for both modes, so their ratio stays fixed: a draw of
            // 0.5 gives 5000 and 7650 Hz.
            const float hz = 2500 + 5000 * n.unit();
            addModes(tr, when, {{hz, 0.3f, 0.02f}, {hz * 1.53f, 0.2f, 0.012f}}, g);
        });
    }
    return {name, t.finish(0.8f)};
}

Sound plate() {
    Track t(0.6f, false);
    add(t, 0, crack(4000, 0.005f, 1, 41));
    // The lowest mode decays over 0.12 s, twice as long as the lowest of the glass, so the plate
    // rings on.
    addModes(t, 0, {{880, 0.5f, 0.12f}, {1525, 0.4f, 0.09f}, {2410, 0.3f, 0.06f}, {3380, 0.15f, 0.04f}});
    return {"PlateHit", t.finish(0.8f)};
}

// Built without ringing modes, so the hit stays a soft thud. Breaking doubles the decay of the
// noise and adds the drops.
Sound fruit(const char* name, bool breaks) {
    Track t(breaks ? 0.45f : 0.25f, false);
    add(t, 0,
        NoiseBurst{.attack = 0.002f,
                   .decay = breaks ? 0.06f : 0.03f,
                   .length = 0.25f,
                   .fromHz = 1800,
                   .toHz = 300,
                   .gain = 1.5f,
                   .seed = 51});
    add(t, 0, Thump{.fromHz = 180, .toHz = 90, .fall = 0.02f, .decay = 0.05f, .gain = 0.6f});
    if (breaks)
        scatter(t, 0.03f, 8, 0.3f, 52, [](Track& tr, float when, float g, Noise& n) {
            // wet drops: a tiny rising blip each
            add(tr, when,
                Thump{.fromHz = 300 + 300 * n.unit(),
                      .toHz = 900,
                      .fall = 0.01f,
                      .decay = 0.012f,
                      .gain = 0.4f * g});
        });
    return {name, t.finish(0.8f)};
}

Sound clay(const char* name, bool breaks) {
    Track t(breaks ? 0.6f : 0.25f, false);
    add(t, 0,
        NoiseBurst{.decay = 0.015f,
                   .length = 0.12f,
                   .fromHz = 800,
                   .toHz = 500,
                   .q = 1.4f,
                   .band = Band::Pass,
                   .gain = 2,
                   .seed = 61});
    addModes(t, 0, {{310, 0.5f, 0.03f}, {690, 0.3f, 0.02f}, {1210, 0.2f, 0.012f}});
    if (breaks)
        scatter(t, 0.01f, 16, 0.4f, 62, [](Track& tr, float when, float g, Noise& n) {
            // One draw sets the whole shard: both modes, the noise band and, through the whole
            // part of the pitch, the noise seed. At 1800 Hz the second mode is at 3060 Hz and the
            // seed is 1805.
            const float hz = 900 + 1800 * n.unit();
            addModes(tr, when, {{hz, 0.25f, 0.012f}, {hz * 1.7f, 0.15f, 0.008f}}, g);
            add(tr, when,
                NoiseBurst{.decay = 0.006f,
                           .length = 0.03f,
                           .fromHz = hz,
                           .toHz = hz,
                           .band = Band::Pass,
                           .gain = 0.8f * g,
                           .seed = 5 + static_cast<std::uint32_t>(hz)});
        });
    return {name, t.finish(0.85f)};
}

Sound pop() {
    Track t(0.25f, false);
    add(t, 0,
        NoiseBurst{.attack = 0.0003f,
                   .decay = 0.012f,
                   .length = 0.08f,
                   .fromHz = 3000,
                   .toHz = 1200,
                   .band = Band::High,
                   .gain = 1.5f,
                   .seed = 71});
    // A weak, short low thump gives the snap some body; the high-passed noise above carries little
    // there.
    add(t, 0, Thump{.fromHz = 220, .toHz = 80, .fall = 0.01f, .decay = 0.03f, .gain = 0.5f});
    // the rubber flapping away
    add(t, 0.01f,
        NoiseBurst{.attack = 0.01f,
                   .decay = 0.05f,
                   .length = 0.2f,
                   .fromHz = 900,
                   .toHz = 400,
                   .gain = 0.3f,
                   .seed = 72});
    return {"BaloonPop", t.finish(0.9f)};
}

Sound drone(const char* name, bool breaks) {
    Track t(breaks ? 1.1f : 0.35f, false);
    // Hit and break open with the same clank; the break then adds a long darkening blast and a low
    // thump from 0.02 s. The blast ends at 1.07 s, inside the 1.1 s track.
    addModes(t, 0, {{640, 0.5f, 0.05f}, {1130, 0.4f, 0.04f}, {1790, 0.3f, 0.03f}, {2870, 0.2f, 0.02f}});
    add(t, 0,
        NoiseBurst{.decay = 0.02f,
                   .length = 0.1f,
                   .fromHz = 3000,
                   .toHz = 1500,
                   .band = Band::High,
                   .gain = 0.8f,
                   .seed = 81});
    if (breaks) {
        add(t, 0.02f,
            NoiseBurst{.attack = 0.005f,
                       .decay = 0.3f,
                       .length = 1.05f,
                       .fromHz = 2500,
                       .toHz = 120,
                       .gain = 1.6f,
                       .seed = 82});
        add(t, 0.02f, Thump{.fromHz = 90, .toHz = 35, .fall = 0.1f, .decay = 0.3f, .gain = 0.8f});
    }
    return {name, t.finish(0.9f)};
}

// A short voiced cry: a falling buzz through two vowel formants.
Sound hurt(const char* name, float hz, std::uint32_t seed) {
    Track t(0.5f, false);
    // The filters carry state from sample to sample, so both must be stepped once per sample, in
    // order.
    Svf a, b;
    a.set(700, 4);
    b.set(1150, 5);
    Noise n(seed);
    float phase = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const float time = static_cast<float>(i) / kRate;
        // Phase counts cycles, not radians. The pitch factor falls from 1.1 to 0.925 over the half
        // second, so 260 Hz starts at 286 and ends near 240.
        phase += hz * (1.1f - 0.35f * time) / kRate;
        // Wrapping to 0..1 keeps the sawtooth below within -1..1 and stops the float losing
        // precision as it grows.
        phase -= std::floor(phase);
        const float buzz = 2 * phase - 1 + 0.1f * n.next();
        // A linear rise over 20 ms avoids a click at the start; the exponential then takes the cry
        // down to about 8 percent by 0.5 s.
        const float env = std::min(1.0f, time / 0.02f) * std::exp(-time * 5);
        t.add(i, env * (a.step(buzz).band + 0.6f * b.step(buzz).band));
    }
    return {name, t.finish(0.7f)};
}

// The shortest track here, 60 ms; its modes decay in 8 ms or less.
Sound click() {
    Track t(0.06f, false);
    add(t, 0, crack(5000, 0.002f, 1, 91));
    addModes(t, 0, {{1800, 0.6f, 0.008f}, {2700, 0.3f, 0.005f}});
    return {"Click", t.finish(0.6f)};
}

// The level's other sounds, by the index the level controller plays them at.
std::vector<Sound> others() {
    std::vector<Sound> out;
    // The sweep direction tells the two zooms apart: falling for out, rising for in.
    auto whoosh = [](float from, float to, std::uint32_t seed) {
        Track t(0.3f, false);
        add(t, 0,
            NoiseBurst{.attack = 0.08f,
                       .decay = 0.08f,
                       .length = 0.3f,
                       .fromHz = from,
                       .toHz = to,
                       .q = 2,
                       .band = Band::Pass,
                       .gain = 2,
                       .seed = seed});
        return t;
    };
    auto rustle = [](float hz, std::uint32_t seed) {
        Track t(0.35f, false);
        // Ten short grains from one seed. Each sweeps down to hz from a random pitch above it, and
        // the seeds of their noise come from the same draws.
        scatter(t, 0, 10, 0.25f, seed, [hz](Track& tr, float when, float g, Noise& n) {
            add(tr, when,
                NoiseBurst{.attack = 0.005f,
                           .decay = 0.02f,
                           .length = 0.08f,
                           .fromHz = hz * (1 + n.unit()),
                           .toHz = hz,
                           .q = 1,
                           .band = Band::Pass,
                           .gain = g,
                           .seed = 7 + static_cast<std::uint32_t>(100 * n.unit())});
        });
        return t;
    };
    auto chime = [](std::initializer_list<float> notes, float gap) {
        // The length grows with the notes, so the last one keeps 0.25 s plus one gap. Three notes
        // 0.07 s apart make 0.46 s, with the last at 0.14 s.
        Track t(0.25f + gap * static_cast<float>(notes.size()), false);
        float at = 0;
        for (float note : notes) {
            addBell(t, at, midiHz(note), 0.4f, 0.5f);
            at += gap;
        }
        return t;
    };
    Track zoomOut = whoosh(2500, 600, 101);
    // Placed near the end so the sweep seems to stop against something; its 0.04 s tick still fits
    // in the 0.3 s track.
    latch(zoomOut, 0.22f, 1400, 0.5f, 102);
    Track zoomIn = whoosh(600, 2500, 103);
    latch(zoomIn, 0.22f, 1700, 0.5f, 104);
    // The position here becomes the number in the name, so reordering changes which sound an index
    // plays.
    Track tracks[] = {std::move(zoomOut),         std::move(zoomIn),
                      chime({76, 79}, 0.06f),     chime({79, 83}, 0.06f),
                      chime({72, 76, 79}, 0.07f), rustle(700, 105),
                      rustle(1100, 106),          chime({84, 88, 91, 96}, 0.05f)};
    // The bound repeats the length of the array above; a ninth track would be left out until it is
    // raised.
    for (int i = 0; i < 8; ++i) out.push_back({"Other" + std::to_string(i), tracks[i].finish(0.7f)});
    return out;
}

// Score voices ring higher with the score; the last three are brighter cheers for other hits.
std::vector<Sound> scoreVoices() {
    std::vector<Sound> out;
    constexpr float kMajor[] = {0, 2, 4, 5, 7, 9, 11};
    for (int s = 1; s <= 20; ++s) {
        Track t(0.45f, false);
        // The integer division picks the octave and the remainder the step of the major scale.
        // Score 1 is note 67, score 8 is 79, an octave higher, and score 20 is 67 + 24 + 9 = 100.
        const float note = 67 + 12.0f * static_cast<float>((s - 1) / 7) + kMajor[(s - 1) % 7];
        addBell(t, 0, midiHz(note), 0.4f, 0.6f);
        // Seven semitones up, a fifth, struck slightly later so the two bells are heard one after
        // the other.
        addBell(t, 0.06f, midiHz(note + 7), 0.35f, 0.4f);
        out.push_back({"Score" + std::to_string(s), t.finish(0.7f)});
    }
    // Numbering goes on from the list position: Score1 to Score20 fill indices 0 to 19, so Voice20
    // sits at index 20.
    for (int v = 20; v <= 22; ++v) {
        Track t(0.5f, false);
        const float root = 72.0f + 2.0f * static_cast<float>(v - 20);
        // Taking every second scale step gives the major triad 0, 4, 7; Voice20 plays 72, 76 and
        // 79.
        for (int k = 0; k < 3; ++k)
            addBell(t, 0.05f * static_cast<float>(k), midiHz(root + kMajor[2 * k]), 0.4f, 0.5f);
        out.push_back({"Voice" + std::to_string(v), t.finish(0.7f)});
    }
    return out;
}

} // namespace

// Returns 51 sounds: the 20 listed here, eight numbered others and 23 score voices. The two groups
// must keep their inner order, since their names carry the index.
std::vector<Sound> effects() {
    std::vector<Sound> out = {
        shot(),
        mechanism("Ready", 0.3f, {0, 0.12f}, 1300),
        mechanism("Reload", 0.6f, {0, 0.22f, 0.42f}, 900),
        mechanism("Empty", 0.1f, {0}, 1900),
        shell(),
        wood("BoardHit", false),
        wood("BoardBreak", true),
        glass("BottleHit", false),
        glass("BottleBreak", true),
        plate(),
        fruit("FruitHit", false),
        fruit("FruitBreak", true),
        clay("PotHit", false),
        clay("PotBreak", true),
        pop(),
        drone("DroneHit", false),
        drone("DroneBreak", true),
        click(),
        hurt("Hurt0", 260, 111),
        hurt("Hurt1", 220, 112),
    };
    // The vector returned by the call lives until the inner loop ends, so its samples can be moved
    // out instead of copied.
    for (auto* group : {&others, &scoreVoices})
        for (Sound& s : (*group)()) out.push_back(std::move(s));
    return out;
}

} // namespace soundgen
