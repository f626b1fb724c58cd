/*
 * Converts between WAV bytes and interleaved float samples, all in memory. Decoding first walks
 * the chunks to find the format and the data, then checks the format fields, and only then reads
 * samples, because the sample loop relies on those checks. Encoding writes a fixed 44-byte header
 * followed by the samples. Both directions handle integers byte by byte, low byte first, so the
 * host's byte order does not matter.
 */
#include "platform/audio/WavCodec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace mk {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t u64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(u32(p)) | (static_cast<std::uint64_t>(u32(p + 4)) << 32);
}
bool tagIs(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// Gives a sample scaled to the range -1 to 1. The caller must have checked format and bits, since
// the default case reads whatever is left as 32-bit PCM.
float sampleAt(const std::uint8_t* p, std::uint16_t format, int bits) {
    float v = 0;
    if (format == kFormatFloat) {
        const double d = bits == 32 ? static_cast<double>(std::bit_cast<float>(u32(p)))
                                    : std::bit_cast<double>(u64(p));
        // A poisoned or over-full sample would wreck the mix downstream; clamping before narrowing
        // also keeps a huge double from overflowing the float.
        if (!std::isfinite(d)) return 0;
        return static_cast<float>(std::clamp(d, -1.0, 1.0));
    }
    switch (bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
        // 127/128.
        v = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        break;
    case 16:
        // The signed cast restores the sign: 0x8000 becomes -32768 and so exactly -1.
        v = static_cast<float>(static_cast<std::int16_t>(u16(p))) / 32768.0f;
        break;
    case 24: {
        // The three bytes fill the top of a 32-bit word, so shifting right by 8 extends the sign:
        // FF FF FF becomes -1, not 16777215.
        std::int32_t s = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                   static_cast<std::uint32_t>(p[1]) << 16 |
                                                   static_cast<std::uint32_t>(p[2]) << 24) >>
                         8;
        v = static_cast<float>(s) / 8388608.0f;
        break;
    }
    default:
        v = static_cast<float>(static_cast<double>(static_cast<std::int32_t>(u32(p))) / 2147483648.0);
        break;
    }
    return v;
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
// Byte by byte: a range insert into the freshly reserved vector trips a false
// stringop-overflow warning in GCC 12 at -O2.
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::optional<PcmData> WavCodec::decode(std::span<const std::uint8_t> bytes, std::string& error) {
    const std::uint8_t* b = bytes.data();
    const std::size_t size = bytes.size();
    // The first 12 bytes hold the RIFF tag, a size and the WAVE tag. That size is not read; the
    // walk is bounded by the real byte count.
    if (size < 12) {
        error = "too short to be a WAV file (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    if (!tagIs(b, "RIFF") || !tagIs(b + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // The walk only notes where the chunks are, so format and data may come in either order.
    const std::uint8_t* fmt = nullptr;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    // Requiring a whole 8-byte chunk header also keeps the subtraction for avail from going below
    // zero.
    while (at + 8 <= size) {
        const std::uint8_t* chunk = b + at;
        std::size_t chunkSize = u32(chunk + 4);
        std::size_t avail = size - at - 8;
        if (tagIs(chunk, "fmt ")) {
            // The fields read later end with the 2-byte sample size at offset 14, hence at least
            // 16 bytes.
            if (chunkSize < 16 || chunkSize > avail) {
                error = "fmt chunk is damaged";
                return std::nullopt;
            }
            fmt = chunk + 8;
            // the extensible header keeps the real format code in its sub-format
            if (u16(fmt) == kFormatExtensible && chunkSize < 26) {
                // The sub-format code is 2 bytes at offset 24, so the chunk must have at least 26.
                error = "fmt chunk is damaged";
                return std::nullopt;
            }
        } else if (tagIs(chunk, "data") && !data) {
            // The first data chunk wins; later ones are skipped.
            data = chunk + 8;
            dataSize = chunkSize < avail ? chunkSize : avail; // a cut-off file still plays what it has
        }
        // Beyond this test chunkSize is less than avail, so the next position, even with a pad
        // byte, cannot pass the end.
        if (chunkSize >= avail) break;
        // Chunks are padded to an even length: a 5-byte chunk moves on by 8 + 5 + 1 = 14.
        at += 8 + chunkSize + (chunkSize & 1);
    }
    if (!fmt) {
        error = "no fmt chunk";
        return std::nullopt;
    }
    if (!data) {
        error = "no data chunk";
        return std::nullopt;
    }
    std::uint16_t format = u16(fmt);
    if (format == kFormatExtensible) format = u16(fmt + 24);
    const int channels = u16(fmt + 2);
    const std::uint32_t rate = u32(fmt + 4);
    const int bits = u16(fmt + 14);
    if (format != kFormatPcm && format != kFormatFloat) {
        error = "unsupported format code " + std::to_string(format) + " (only PCM and float)";
        return std::nullopt;
    }
    const bool bitsOk = format == kFormatPcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                             : (bits == 32 || bits == 64);
    if (!bitsOk) {
        error = "unsupported sample size of " + std::to_string(bits) + " bits";
        return std::nullopt;
    }
    if (channels < 1 || channels > 16) {
        error = "bad channel count " + std::to_string(channels);
        return std::nullopt;
    }
    // The upper limit also makes the later cast of the rate to int fit.
    if (rate < 1 || rate > 1000000) {
        error = "bad sample rate " + std::to_string(rate);
        return std::nullopt;
    }
    const std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
    const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(channels);
    // The sample loop assumes tightly packed samples, so the stated block size must agree: 2
    // channels of 16 bits need 4. The earlier checks make frameBytes at least 1, so it can be
    // divided by.
    if (u16(fmt + 12) != frameBytes) {
        error = "block size " + std::to_string(u16(fmt + 12)) + " does not match " +
                std::to_string(channels) + " channels of " + std::to_string(bits) + " bits";
        return std::nullopt;
    }
    PcmData out;
    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    // A partial last frame is dropped: 10 data bytes in 4-byte frames give 2 frames.
    const std::size_t frames = dataSize / frameBytes;
    out.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = sampleAt(data + i * bytesPerSample, format, bits);
    return out;
}

std::vector<std::uint8_t> WavCodec::encode(std::span<const float> interleaved, int sampleRate, int channels,
                                           WavFormat format) {
    if (channels < 1) channels = 1;
    const int bits = format == WavFormat::Pcm8    ? 8
                     : format == WavFormat::Pcm16 ? 16
                     : format == WavFormat::Pcm24 ? 24
                                                  : 32;
    const std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
    // As in decoding, samples that do not fill a whole frame are left out.
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    const std::size_t sampleCount = frames * static_cast<std::size_t>(channels);
    const auto dataBytes = static_cast<std::uint32_t>(sampleCount * bytesPerSample);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes + 1);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so 44 - 8 = 36 header bytes count, plus
    // data and pad: 3 data bytes give 40.
    put32(out, 36 + dataBytes + (dataBytes & 1));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, format == WavFormat::Float32 ? kFormatFloat : kFormatPcm);
    put16(out, static_cast<std::uint32_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz with 2 channels of 16 bits gives 176400.
    put32(out, static_cast<std::uint32_t>(sampleRate) * static_cast<std::uint32_t>(channels * bits / 8));
    put16(out, static_cast<std::uint32_t>(channels * bits / 8));
    put16(out, static_cast<std::uint32_t>(bits));
    putTag(out, "data");
    // This size leaves out the pad byte, which the RIFF size includes.
    put32(out, dataBytes);
    for (std::size_t i = 0; i < sampleCount; ++i) {
        float v = interleaved[i];
        // NaN and infinity become silence; finite values are clamped so the scaled integer stays
        // in range.
        v = std::isfinite(v) ? (v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v)) : 0.0f;
        if (format == WavFormat::Float32) {
            put32(out, std::bit_cast<std::uint32_t>(v));
            continue;
        }
        // the same full scale as decoding, so a round trip keeps the level
        const double full = std::ldexp(1.0, bits - 1);
        double q = std::nearbyint(static_cast<double>(v) * full);
        // Full positive scale is one step too large for a signed integer: at 16 bits, 1.0 gives
        // 32768 and is held to 32767, while -1.0 gives -32768 and fits.
        q = q > full - 1 ? full - 1 : q;
        auto s = static_cast<std::uint32_t>(static_cast<std::int32_t>(q));
        if (format == WavFormat::Pcm8) s += 128; // 8-bit samples are unsigned
        // Writes only the low bytes, lowest first, which drops the extended sign bits of narrower
        // formats.
        for (std::size_t k = 0; k < bytesPerSample; ++k)
            out.push_back(static_cast<std::uint8_t>(s >> (8 * k)));
    }
    // Pads an odd data chunk to an even length, as decode() expects when it steps over chunks.
    if (dataBytes & 1) out.push_back(0);
    return out;
}

} // namespace mk
