// Writes the game's sound effects, music loops and score voices as small WAV files.
// Usage: soundgen OUTPUT_DIR. Everything is synthesised from a fixed seed, so the files
// only change when this program does.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/WavCodec.h"

namespace {

constexpr int kRate = 11025;
constexpr float kPi = 3.14159265f;

struct Noise {
    std::uint32_t state = 12345;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

using Voice = std::function<float(float t, Noise& n)>;

std::vector<float> render(float seconds, const Voice& voice) {
    Noise n;
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<float>(i) / kRate, n);
    return out;
}

float decay(float t, float rate) {
    return std::exp(-t * rate);
}
float tone(float t, float hz) {
    return std::sin(2 * kPi * hz * t);
}

// A crack of noise over a falling tone: shots and breaks differ by length and pitch.
Voice burst(float noise, float hz, float fall, float rate) {
    return [=](float t, Noise& n) {
        return decay(t, rate) * (noise * n.next() + (1 - noise) * tone(t, hz * decay(t, fall)));
    };
}
// Two clicks of a mechanism `gap` seconds apart.
Voice clicks(float gap, float hz) {
    return [=](float t, Noise& n) {
        const float a = decay(t, 120), b = t > gap ? decay(t - gap, 120) : 0;
        return (a + b) * (0.6f * n.next() + 0.4f * tone(t, hz));
    };
}
// A short rising chime: interface sounds and the score voices (pitch by score).
Voice chime(float hz, float rise) {
    return [=](float t, Noise&) {
        return 0.7f * decay(t, 6) * tone(t, hz * (1 + rise * t)) * std::min(1.0f, t * 200);
    };
}
// A loop of `notes` over a soft drone; ends where it starts so it repeats cleanly.
Voice loop(std::vector<float> notes, float beat) {
    return [=](float t, Noise&) {
        const auto i = static_cast<std::size_t>(t / beat) % notes.size();
        const float local = std::fmod(t, beat);
        const float lead = 0.35f * decay(local, 5) * tone(t, notes[i]) * std::min(1.0f, local * 100);
        return lead + 0.15f * tone(t, notes[0] * 0.5f);
    };
}

void write(const std::filesystem::path& dir, const std::string& name, const std::vector<float>& samples) {
    const auto bytes = mk::WavCodec::encode(samples, kRate, 1, mk::WavFormat::Pcm16);
    std::ofstream out(dir / (name + ".wav"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    struct Effect {
        const char* name;
        float seconds;
        Voice voice;
    };
    const Effect effects[] = {
        {"Shot", 0.5f, burst(0.8f, 180, 4, 9)},
        {"Ready", 0.3f, clicks(0.12f, 900)},
        {"Reload", 0.5f, clicks(0.3f, 600)},
        {"Empty", 0.1f, clicks(1, 1500)},
        {"Shell", 0.25f, chime(2400, 0.2f)},
        {"BoardHit", 0.2f, burst(0.5f, 220, 2, 30)},
        {"BoardBreak", 0.45f, burst(0.7f, 160, 3, 10)},
        {"BottleHit", 0.2f, chime(1800, 0)},
        {"BottleBreak", 0.5f, burst(0.9f, 2500, 1, 8)},
        {"PlateHit", 0.3f, chime(1200, -0.3f)},
        {"FruitHit", 0.2f, burst(0.6f, 120, 5, 25)},
        {"FruitBreak", 0.35f, burst(0.8f, 100, 5, 12)},
        {"PotHit", 0.2f, burst(0.4f, 300, 2, 25)},
        {"PotBreak", 0.45f, burst(0.8f, 350, 2, 9)},
        {"BaloonPop", 0.15f, burst(0.95f, 400, 1, 40)},
        {"DroneHit", 0.25f, burst(0.3f, 900, 1.5f, 18)},
        {"DroneBreak", 0.6f, burst(0.6f, 600, 3, 6)},
        {"Click", 0.08f, clicks(1, 2000)},
        {"Hurt0", 0.4f, chime(620, -0.6f)},
        {"Hurt1", 0.45f, chime(540, -0.5f)},
    };
    for (const Effect& e : effects) write(dir, e.name, render(e.seconds, e.voice));
    // the level's other sounds, by the index the level controller plays them at
    for (int i = 0; i < 8; ++i)
        write(dir, "Other" + std::to_string(i),
              render(0.25f, chime(500.0f + 110.0f * static_cast<float>(i), 0.5f)));
    const std::vector<float> keys[] = {{220, 277, 330, 277}, {262, 330, 392, 523}, {196, 185, 175, 147}};
    for (int i = 0; i < 3; ++i) write(dir, "Music" + std::to_string(i), render(2.0f, loop(keys[i], 0.5f)));
    // score voices: higher scores ring higher; the last three are the cheers for other hits
    for (int s = 1; s <= 20; ++s)
        write(dir, "Score" + std::to_string(s),
              render(0.3f, chime(400.0f + 40.0f * static_cast<float>(s), 0.8f)));
    for (int v = 20; v <= 22; ++v)
        write(dir, "Voice" + std::to_string(v),
              render(0.35f, chime(700.0f + 90.0f * static_cast<float>(v - 20), 1.5f)));
    return 0;
}
