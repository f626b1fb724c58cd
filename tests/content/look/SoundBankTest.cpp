/*
 * Fetches one sound that has a generated file and one that has none, and compares what the bank
 * hands back and what it logs.
 */
#include "content/look/SoundBank.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;
using content::SoundBank;

namespace {

TEST(SoundBank, ReadsTheGeneratedFilesAndStandsInSilenceForAMissingOne) {
    test::TestProgram program;
    const AudioClip shot = SoundBank::get("Shot");
    EXPECT_EQ(shot.name(), "Shot");
    EXPECT_NEAR(shot.length(), 0.9f, 0.01f);
    EXPECT_FALSE(shot.samples().empty()) << "the generated file, not a stand-in";
    EXPECT_TRUE(SoundBank::get("Shot") == shot) << "read once";
    EXPECT_FALSE(Log::containsFragment("Sound Shot"));

    const AudioClip none = SoundBank::get("NoSuchSound");
    // Asserted because the next lines read the clip: a missing sound still yields a valid, named
    // clip.
    ASSERT_TRUE(none);
    EXPECT_EQ(none.name(), "NoSuchSound");
    EXPECT_TRUE(none.samples().empty());
    EXPECT_TRUE(Log::containsFragment("Sound NoSuchSound: no usable"));
}

} // namespace
