// The sounds the build synthesises, read as the game reads them.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "content/look/AssetPaths.h"
#include "content/look/SoundBank.h"
#include "support/TestProgram.h"

using namespace mk;
using content::SoundBank;

namespace {

// Largest jump between neighbouring samples in [from, to): 0, 0.2, -0.1 gives 0.3. A range of
// fewer than two samples gives 0, and writing i + 1 < to avoids the unsigned wrap that to - 1
// would have at 0.
float largestStep(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float most = 0;
    for (std::size_t i = from; i + 1 < to; ++i) most = std::max(most, std::abs(s[i + 1] - s[i]));
    return most;
}

float rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / double(std::max<std::size_t>(1, to - from))));
}

TEST(GeneratedSounds, EveryFileIsMono44kAndAsLongAsItsUseWants) {
    test::TestProgram program;
    std::size_t seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content::AssetPaths::sounds())) {
        if (entry.path().extension() != ".wav") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // Counted so that an empty folder fails the test instead of passing with nothing checked.
        ++seen;
        const AudioClip clip = SoundBank::get(name);
        ASSERT_FALSE(clip.samples().empty());
        EXPECT_EQ(clip.sampleRate(), 44100);
        EXPECT_EQ(clip.channels(), 1);
        // The comparison goes by magnitude but yields the sample itself, which may be negative,
        // hence the outer abs: 0.4 and -0.9 give 0.9.
        const float peak =
            std::abs(*std::max_element(clip.samples().begin(), clip.samples().end(),
                                       [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_GT(peak, 0.3f) << "too quiet to hear over the others";
        if (name.starts_with("Music")) {
            EXPECT_GE(clip.length(), 30.0f) << "a bed to play under a whole level";
            EXPECT_LE(clip.length(), 60.0f);
        } else if (name.starts_with("Level")) {
            EXPECT_GE(clip.length(), 1.0f) << "a jingle, not a blip";
            EXPECT_LE(clip.length(), 4.0f) << "short, the page is waiting";
        } else {
            EXPECT_LE(clip.length(), 1.5f) << "an effect";
        }
    }
    EXPECT_GT(seen, 0u) << "no sounds were generated in " << content::AssetPaths::sounds();
    // The loop above sees only files that exist, so a missing one has to be asked for by name.
    for (const char* use : {"MusicMenu", "MusicSelect", "MusicTHEME1", "MusicTHEME2", "MusicTHEME3",
                            "LevelComplete", "LevelFail", "Shot", "Click"})
        EXPECT_TRUE(
            std::filesystem::is_regular_file(content::AssetPaths::sounds() / (std::string(use) + ".wav")))
            << use;
}

// A bed plays round and round: the step from its last sample to its first is no bigger than the
// steps just before and after, and it does not fade out and in at the join.
TEST(GeneratedSounds, EachMusicBedLoopsWithoutASeam) {
    test::TestProgram program;
    for (const char* name : {"MusicMenu", "MusicSelect", "MusicTHEME1", "MusicTHEME2", "MusicTHEME3"}) {
        SCOPED_TRACE(name);
        const std::vector<float>& s = SoundBank::get(name).samples();
        // More than 44100 samples means that the two 4410-sample windows, a tenth of a second
        // each, cannot overlap and that n - near cannot wrap below zero.
        ASSERT_GT(s.size(), 44100u);
        const std::size_t near = 4410, n = s.size();
        const float within = std::max(largestStep(s, 0, near), largestStep(s, n - near, n));
        EXPECT_LE(std::abs(s.front() - s.back()), within);
        const float whole = rms(s, 0, n);
        EXPECT_GT(rms(s, 0, near), 0.3f * whole) << "it fades in at the start";
        EXPECT_GT(rms(s, n - near, n), 0.3f * whole) << "it fades out at the end";
    }
}

} // namespace
