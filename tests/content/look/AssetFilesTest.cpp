// Something other than a file where an image or sound is expected (a FIFO in an assets copy): the
// reader refuses it with a line saying what it is, and the game goes on with its stand-in.
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "content/look/SoundBank.h"
#include "content/look/TextureBank.h"
#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {
namespace fs = std::filesystem;

TEST(AssetFiles, AFifoInPlaceOfAnImageOrSoundIsRefusedNotWaitedOn) {
    test::TempDir assets;
    for (const char* folder : {"textures", "sounds"}) fs::create_directories(assets.path() / folder);
    ASSERT_EQ(::mkfifo((assets.path() / "textures/Piped.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((assets.path() / "sounds/Piped.wav").c_str(), 0600), 0);
    ::setenv("MK_ASSETS_DIR", assets.path().c_str(), 1);
    test::TestProgram program;

    EXPECT_FALSE(content::TextureBank::get("Piped", Color{1, 0, 0, 1}).isNull())
        << "a plain colour stands in";
    EXPECT_TRUE(Log::containsFragment("Piped.png not read (it is a FIFO)"));

    const AudioClip sound = content::SoundBank::get("Piped");
    EXPECT_TRUE(sound.samples().empty()) << "silence stands in";
    EXPECT_TRUE(Log::containsFragment("Piped.wav: the file could not be read (it is a FIFO)"));
    ::unsetenv("MK_ASSETS_DIR");
}

} // namespace
