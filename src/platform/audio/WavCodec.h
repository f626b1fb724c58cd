#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mk {

/// Interleaved samples in [-1, 1] with their layout.
struct PcmData {
    std::vector<float> samples;
    int sampleRate = 0;
    int channels = 0;
};

enum class WavFormat : std::uint8_t { Pcm8, Pcm16, Pcm24, Pcm32, Float32 };

/// Reads and writes RIFF/WAVE file images. Little-endian on every host.
class WavCodec {
public:
    /// Decodes PCM 8/16/24/32-bit and 32/64-bit float (plain or extensible headers).
    /// On bad data returns nothing and puts a one-line reason in `error`.
    static std::optional<PcmData> decode(std::span<const std::uint8_t> bytes, std::string& error);
    /// A complete file image of `interleaved` (clamped to [-1, 1]); frames = size / channels.
    static std::vector<std::uint8_t> encode(std::span<const float> interleaved, int sampleRate, int channels,
                                            WavFormat format);
};

} // namespace mk
