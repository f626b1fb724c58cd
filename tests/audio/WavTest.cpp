/*
 * Checks reading and writing WAV data by comparing decoded clips with sample values worked out by
 * hand. A small byte builder makes file images without the encoder, and AudioClip::fromWav turns
 * them into clips. A generated tone then makes the round trip through WavCodec::encode and back in
 * five formats. Broken images must give a null clip and a logged reason, so the log is cleared
 * before each of them. The last tests cover loading from disk, shared samples, silent clips and a
 * refused layout.
 */
#include <cmath>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavCodec.h"
#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as WAV needs; the casts drop higher bits, so 0x4000 becomes 00 40.
// put32 relies on this order and sends its low half first.
void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, unsigned v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i])); // see putTag in the codec
}

// A file image written by hand, so the decoder is not only checked against our own encoder.
struct Fmt {
    unsigned format = 1, channels = 1, rate = 8000, bits = 16;
    // A negative value means the block align is worked out from channels and bits. Zero or more is
    // written as given, so a test can plant one that does not match.
    int blockAlign = -1;
    bool extensible = false;
};
// The body is built first because the RIFF size counts everything after the size field, the "WAVE"
// tag included. With the default format and two data bytes the body is 4 + 24 + 10 = 38 bytes and
// the file 46.
Bytes wav(Fmt f, const Bytes& data, bool withJunk = false) {
    Bytes body;
    tag(body, "WAVE");
    if (withJunk) { // an odd-sized chunk before fmt, padded to even
        tag(body, "LIST");
        // The size counts the three real bytes and not the padding byte after them. A reader that
        // skips just three would look for "fmt " one byte too early.
        put32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});
    }
    tag(body, "fmt ");
    // 40 is the plain 16 bytes, a 2-byte extension length and the 22 bytes it announces: 2 for
    // valid bits, 4 for the channel mask, 16 for the GUID.
    put32(body, f.extensible ? 40 : 16);
    put16(body, f.extensible ? 0xFFFE : f.format);
    put16(body, f.channels);
    put32(body, f.rate);
    // Multiplying before dividing keeps whole bytes per frame: 2 channels of 16 bits give 32 / 8 =
    // 4.
    const unsigned align = f.blockAlign >= 0 ? static_cast<unsigned>(f.blockAlign) : f.channels * f.bits / 8;
    put32(body, f.rate * align);
    put16(body, align);
    put16(body, f.bits);
    if (f.extensible) {
        put16(body, 22);
        put16(body, f.bits);
        put32(body, 0);
        put16(body, f.format); // sub-format GUID starts with the real code
        body.insert(body.end(), 14, 0);
    }
    tag(body, "data");
    put32(body, static_cast<unsigned>(data.size()));
    body.insert(body.end(), data.begin(), data.end());
    Bytes out;
    tag(out, "RIFF");
    put32(out, static_cast<unsigned>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

struct Wav : ::testing::Test {
    test::TestProgram program; // for the log
};

TEST_F(Wav, HandWrittenFilesDecodeToTheirSampleValues) {
    struct Case {
        const char* what;
        Fmt fmt;
        Bytes data;
        std::vector<float> expected;
        bool junk = false;
    };
    const float f05 = 0.5f;
    // Float samples are copied as raw bytes in the host's order, which is the file's order on a
    // little-endian machine.
    Bytes floatBytes(4);
    std::memcpy(floatBytes.data(), &f05, 4);
    // Float files may hold any value; the mixer is promised full scale at most.
    const float overFull[] = {2.0f, -3.5f};
    Bytes overFullBytes(sizeof overFull);
    std::memcpy(overFullBytes.data(), overFull, sizeof overFull);
    // 1e300 is far above the largest float, about 3.4e38, so the value has to be limited while it
    // is still a double.
    const double huge[] = {1e300, -1e300};
    Bytes hugeBytes(sizeof huge);
    std::memcpy(hugeBytes.data(), huge, sizeof huge);
    // Expected values are the signed sample over its full scale: 0x4000 is 16384 / 32768 = 0.5 and
    // 0x7FFF stays just short of 1. Eight-bit samples are centred on 0x80, so 0xC0 is (192 - 128)
    // / 128 = 0.5. The cut-off case has five bytes for 4-byte frames, so the stray fifth is
    // dropped.
    const std::vector<Case> cases = {
        {"16-bit",
         {1, 1, 8000, 16},
         {0x00, 0x00, 0x00, 0x40, 0x00, 0x80, 0xFF, 0x7F},
         {0, 0.5f, -1, 32767 / 32768.0f}},
        {"8-bit unsigned", {1, 1, 8000, 8}, {0x80, 0xC0, 0x00}, {0, 0.5f, -1}},
        {"24-bit", {1, 1, 8000, 24}, {0x00, 0x00, 0x40, 0x00, 0x00, 0x80}, {0.5f, -1}},
        {"float", {3, 1, 8000, 32}, floatBytes, {0.5f}},
        {"float beyond full scale", {3, 1, 8000, 32}, overFullBytes, {1, -1}},
        {"double beyond float range", {3, 1, 8000, 64}, hugeBytes, {1, -1}},
        {"stereo 16-bit", {1, 2, 44100, 16}, {0x00, 0x40, 0x00, 0xC0}, {0.5f, -0.5f}},
        {"extensible 16-bit", {1, 1, 8000, 16, -1, true}, {0x00, 0x40}, {0.5f}},
        {"chunk before fmt", {1, 1, 8000, 16}, {0x00, 0x40}, {0.5f}, true},
        {"cut-off last frame", {1, 2, 8000, 16}, {0x00, 0x40, 0x00, 0xC0, 0x00}, {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioClip clip = AudioClip::fromWav("fixture", wav(c.fmt, c.data, c.junk));
        // Stops here on a null clip, and below on a wrong sample count, before any sample is
        // indexed.
        ASSERT_FALSE(clip.isNull());
        EXPECT_EQ(clip.sampleRate(), static_cast<int>(c.fmt.rate));
        EXPECT_EQ(clip.channels(), static_cast<int>(c.fmt.channels));
        ASSERT_EQ(clip.samples().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_FLOAT_EQ(clip.samples()[i], c.expected[i]);
        EXPECT_DOUBLE_EQ(clip.lengthPrecise(), static_cast<double>(clip.frameCount()) / c.fmt.rate);
    }
}

TEST_F(Wav, EncodeThenDecodeKeepsTheSoundWithinEachFormatsStep) {
    const int rate = 22050, channels = 2;
    std::vector<float> tone;
    // The left channel is a sine below full scale; the right one jumps to exactly 1.0 every 50
    // frames, which brings the clipping at the top of the integer formats into the test.
    for (int i = 0; i < 500; ++i) {
        tone.push_back(0.9f * std::sin(static_cast<float>(i) * 0.05f));
        tone.push_back(i % 50 == 0 ? 1.0f : -0.3f);
    }
    struct Case {
        WavFormat format;
        // Largest error allowed. In 8 bits, 1.0 would need 128 but 127 is the highest code, so it
        // comes back as 127 / 128, off by exactly 1 / 128. For Pcm32 the limit comes from float
        // precision near 1, and Float32 has to return every value unchanged.
        float step;
    };
    // within half a step, except full scale, which clips one step short of 1
    for (Case c : {Case{WavFormat::Pcm8, 1 / 128.0f}, Case{WavFormat::Pcm16, 1 / 32768.0f},
                   Case{WavFormat::Pcm24, 1 / 8388608.0f}, Case{WavFormat::Pcm32, 1e-7f},
                   Case{WavFormat::Float32, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.format));
        AudioClip clip = AudioClip::fromWav("tone", WavCodec::encode(tone, rate, channels, c.format));
        ASSERT_FALSE(clip.isNull());
        EXPECT_EQ(clip.sampleRate(), rate);
        EXPECT_EQ(clip.channels(), channels);
        EXPECT_EQ(clip.frameCount(), 500u);
        EXPECT_NEAR(clip.length(), 500.0f / rate, 1e-6f);
        float worst = 0;
        for (std::size_t i = 0; i < tone.size(); ++i)
            worst = std::max(worst, std::fabs(clip.samples()[i] - tone[i]));
        EXPECT_LE(worst, c.step);
    }
}

TEST_F(Wav, BadFilesAreLoggedAndGiveANullClip) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    // These 12 bytes hold a complete RIFF/WAVE header and nothing else, so the complaint is about
    // the absent chunk and not about length.
    Bytes noData;
    tag(noData, "RIFF");
    put32(noData, 4);
    tag(noData, "WAVE");
    Bytes rifx = wav({}, {0, 0});
    rifx[3] = 'X';
    Bytes damagedFmt = wav({}, {0, 0});
    // The size of the fmt chunk starts at byte 16, after the 12-byte header and the 4-byte tag.
    // Setting its two low bytes makes it 65535 in a 46-byte file.
    damagedFmt[16] = 0xFF; // fmt chunk claims to run far past the end
    damagedFmt[17] = 0xFF;
    // The 12-bit and no-channel entries state a block align of 2, since the derived value would be
    // 1 and 0. The last entry states 3 where 2 channels of 16 bits need 4.
    const std::vector<Case> cases = {
        {"empty", {}, "too short to be a WAV file"},
        {"big-endian container", rifx, "not a RIFF/WAVE file"},
        {"no chunks", noData, "no fmt chunk"},
        {"fmt past the end", damagedFmt, "fmt chunk is damaged"},
        {"compressed", wav({2, 1, 8000, 4}, {0, 0}), "unsupported format code 2"},
        {"12-bit", wav({1, 1, 8000, 12, 2}, {0, 0}), "unsupported sample size of 12 bits"},
        {"no channels", wav({1, 0, 8000, 16, 2}, {0, 0}), "bad channel count 0"},
        {"no rate", wav({1, 1, 0, 16}, {0, 0}), "bad sample rate 0"},
        {"block size", wav({1, 2, 8000, 16, 3}, {0, 0, 0, 0}),
         "block size 3 does not match 2 channels of 16 bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a line logged for an earlier case could satisfy the search below.
        Log::clear();
        AudioClip clip = AudioClip::fromWav("broken", c.bytes);
        EXPECT_TRUE(clip.isNull());
        EXPECT_TRUE(Log::containsFragment(std::string("Audio clip broken: ") + c.reason))
            << Log::lines().back().text;
    }
}

TEST_F(Wav, FilesLoadByPathAndAMissingFileIsLogged) {
    test::TempDir dir;
    const auto path = dir.path() / "reload.wav";
    const std::vector<float> samples{0.0f, 0.25f, -0.25f, 0.5f};
    const Bytes bytes = WavCodec::encode(samples, 8000, 1, WavFormat::Pcm16);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // loadWav opens the same path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    AudioClip clip = AudioClip::loadWav(path);
    ASSERT_FALSE(clip.isNull());
    EXPECT_EQ(clip.name(), "reload");
    EXPECT_EQ(clip.frameCount(), 4u);

    EXPECT_TRUE(AudioClip::loadWav(dir.path() / "nope.wav").isNull());
    EXPECT_TRUE(Log::containsFragment("nope.wav: the file could not be read"));
}

TEST_F(Wav, ClipsShareTheirSamplesAndDropARaggedTail) {
    // Five samples in two channels make two whole frames; the fifth is left out, and 2 frames at
    // 10 per second last 0.2 s.
    AudioClip a = AudioClip::fromSamples("stereo", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 10, 2);
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a.frameCount(), 2u);
    EXPECT_FLOAT_EQ(a.length(), 0.2f);
    AudioClip b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.sampleData().get(), b.sampleData().get());
    // The same name, rate and channel count do not make two clips equal.
    EXPECT_NE(a, AudioClip::fromSamples("stereo", {0.1f, 0.2f}, 10, 2));

    // A silent clip has a length but no samples, so code must not work out its duration from the
    // sample count.
    AudioClip quiet = AudioClip::silent("wait", 1.5f);
    EXPECT_FLOAT_EQ(quiet.length(), 1.5f);
    EXPECT_TRUE(quiet.samples().empty());

    EXPECT_TRUE(AudioClip::fromSamples("bad", {0.1f}, 0, 1).isNull());
    EXPECT_TRUE(Log::containsFragment("Audio clip bad: bad layout"));
}

} // namespace
