// Any bytes given to the WAV decoder: no crash, and what it accepts is sound the mixer can take.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/audio/WavCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto pcm = mk::WavCodec::decode(std::span<const std::uint8_t>(data, size), error);
    if (!pcm) {
        if (error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    if (pcm->channels < 1 || pcm->sampleRate < 1) std::abort();
    if (pcm->samples.size() % static_cast<std::size_t>(pcm->channels) != 0) std::abort();
    // never more samples than the file has bytes
    if (pcm->samples.size() > size) std::abort();
    for (const float s : pcm->samples)
        if (!std::isfinite(s) || s < -1.0f || s > 1.0f) std::abort();
    return 0;
}
