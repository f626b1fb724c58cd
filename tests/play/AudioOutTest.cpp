#include "AudioOut.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace mk;

namespace {

// The device is opened at the rate the game's sounds are made at, so nothing is resampled on
// the way out; SDL's dummy driver stands in for a sound card.
TEST(AudioOut, OpensTheDeviceAtTheRateOfTheGamesSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioOut out;
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.rate(), 44100);
}

} // namespace
