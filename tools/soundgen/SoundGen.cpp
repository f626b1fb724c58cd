// Writes every sound of the game: effects, score voices, a music bed per scene and the outcome
// jingles, as 44.1 kHz mono WAV files. Usage: soundgen OUTPUT_DIR. Everything is synthesised
// from fixed seeds, so the files only change when this program does; the build runs it once
// and again only after it is rebuilt.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Effects.h"
#include "Music.h"
#include "Synth.h"
#include "platform/audio/WavCodec.h"

namespace {

bool write(const std::filesystem::path& dir, const soundgen::Sound& s) {
    const auto bytes = mk::WavCodec::encode(s.samples, soundgen::kRate, 1, mk::WavFormat::Pcm16);
    std::ofstream out(dir / (s.name + ".wav"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    int failed = 0;
    for (auto* group : {&soundgen::effects, &soundgen::music})
        for (const soundgen::Sound& s : (*group)())
            if (!write(dir, s)) {
                std::fprintf(stderr, "soundgen: could not write %s in %s\n", s.name.c_str(), dir.c_str());
                ++failed;
            }
    return failed ? 1 : 0;
}
