#include "platform/audio/AudioMixer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace mk;

namespace {

std::vector<float> ramp(std::size_t n) {
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
    return s;
}

AudioVoice voiceOf(const AudioClip& clip, bool loop) {
    AudioVoice v;
    v.clip = clip;
    v.loop = loop;
    return v;
}

std::vector<float> render(AudioMixer& m, int frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames), 7.0f); // stale data the mix must overwrite
    m.mix(out.data(), frames);
    return out;
}

// At its own rate a clip comes out sample for sample on both channels, and a loop goes on
// from its last sample straight to its first.
TEST(AudioMixer, AClipAtTheOutputRatePlaysSampleForSampleAndLoopsRound) {
    const std::vector<float> s = ramp(300);
    const AudioClip clip = AudioClip::fromSamples("bed", s, 44100);
    AudioMixer m(44100);
    m.take({voiceOf(clip, true)}, {}, {1, 0, 0});
    const std::vector<float> out = render(m, 700);
    for (std::size_t i = 0; i < 700; ++i) {
        ASSERT_EQ(out[2 * i], s[i % 300]) << i;
        ASSERT_EQ(out[2 * i + 1], s[i % 300]) << i;
    }
}

// A one-shot ends at its last sample and leaves silence; a clip at another rate is stepped
// through at the ratio of the rates.
TEST(AudioMixer, AOneShotEndsAndAnotherRateIsResampled) {
    struct Case {
        int clipRate, outputRate;
        std::size_t heardFrames;
    };
    for (const Case& c : {Case{44100, 44100, 100}, Case{22050, 44100, 200}, Case{48000, 44100, 92}}) {
        SCOPED_TRACE(c.clipRate);
        const AudioClip clip = AudioClip::fromSamples("hit", std::vector<float>(100, 0.25f), c.clipRate);
        AudioMixer m(c.outputRate);
        m.take({voiceOf(clip, false)}, {}, {1, 0, 0});
        const std::vector<float> out = render(m, 400);
        std::size_t heard = 0;
        for (std::size_t i = 0; i < 400; ++i) heard += out[2 * i] != 0.0f;
        EXPECT_EQ(heard, c.heardFrames);
        EXPECT_FLOAT_EQ(out[0], 0.25f);
    }
}

TEST(AudioMixer, AVoiceTheGameNoLongerHandsOverFallsSilent) {
    const AudioClip clip = AudioClip::fromSamples("bed", ramp(1000), 44100);
    AudioMixer m(44100);
    m.take({voiceOf(clip, true)}, {}, {1, 0, 0});
    EXPECT_EQ(m.voiceCount(), 1u);
    m.take({}, {}, {1, 0, 0});
    EXPECT_EQ(m.voiceCount(), 0u);
    for (float v : render(m, 64)) EXPECT_EQ(v, 0.0f);
}

} // namespace
