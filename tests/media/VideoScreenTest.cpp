/*
 * Plays a clip through a VideoScreen on the sandbox backend, and movies through MediaPlayer on the
 * Mpv backend, and checks the layout, the end of playback and what is refused. Each test creates
 * its TestProgram, then sets the backend on the shared MediaSystem before it opens a video.
 * Running frames moves playback on: fixed steps for the sandbox clip, frames paced by the wall
 * clock for Mpv.
 */
#include "platform/media/VideoScreen.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/VideoPlayer.h"
#include "platform/services/MediaPlayer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

const std::filesystem::path kScreenVideos = MK_TEST_VIDEOS;

TEST(VideoScreen, FitsThePictureOnBlackAndGoesWhenTheVideoEnds) {
    test::TestProgram program;
    MediaSystem::current().setBackend(MediaSystem::Backend::Sandbox); // 160x90, 2 s
    Screen::setSize(1000, 1000);                                      // square: black bars above and below
    VideoScreen* screen = VideoScreen::open(program.world(), MediaFile::fromPath(kScreenVideos / "clip-2s.mp4"));
    // The raw pointer must not be used once the video has ended; this Ref turns false when the
    // screen goes, so it is what the last check reads.
    Ref<VideoScreen> alive = screen;
    program->runFrames(3, 1.0f / 60);
    ASSERT_TRUE(alive);
    const Rect area = static_cast<RectTransform*>(screen->transform())->canvasRect();
    const Rect picture = static_cast<RectTransform*>(screen->Picture->transform())->canvasRect();
    EXPECT_NEAR(picture.width, area.width, 0.5f) << "as wide as the window";
    // An area 1000 wide gives a picture 1000 * 90 / 160 = 562.5 high, with 218.75 left above and
    // below.
    EXPECT_NEAR(picture.height, area.width * 90 / 160, 0.5f) << "its own shape";
    EXPECT_NEAR(picture.y + picture.height / 2, area.y + area.height / 2, 0.5f) << "in the middle";
    EXPECT_EQ(screen->Picture->texture(), screen->player()->texture());
    EXPECT_EQ(screen->Backdrop->color(), (Color{0, 0, 0, 1}));

    // Three frames, 0.05 s, have already run, so 2.1 s more carries playback past the clip's 2 s.
    program->runFor(2.1f, 1.0f / 60);
    EXPECT_FALSE(alive) << "gone with the end of its video";
}

TEST(MediaPlayer, TheSplashMoviePlaysFullScreenThroughLibmpvAndEnds) {
    test::TestProgram program;
    MediaSystem::current().setBackend(MediaSystem::Backend::Mpv);
    MediaPlayer::MoviesFolder = MK_ASSETS_DIR "/movies";
    ASSERT_TRUE(MediaPlayer::playFullScreen("SplashVideo.mp4", {}));
    EXPECT_TRUE(MediaPlayer::isPlaying());
    // A movie that never ends fails the test after 15 s of real time instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (MediaPlayer::isPlaying() && std::chrono::steady_clock::now() < deadline) {
        program->frame(1.0f / 120);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(MediaPlayer::isPlaying()) << "the movie ends by itself";
    EXPECT_FALSE(Log::containsFragment("cannot play it"));
    EXPECT_EQ(MediaSystem::current().playerCount(), 0u) << "its player went with it";
}

TEST(MediaPlayer, AMovieThatIsMissingOrNotTheGamesOwnIsLoggedAndNeverShown) {
    test::TestProgram program;
    MediaSystem::current().setBackend(MediaSystem::Backend::Mpv);
    MediaPlayer::MoviesFolder = MK_ASSETS_DIR "/movies";
    // The second name leads back to the movie that the test above plays, so its refusal comes from
    // the path and not from a missing file.
    for (const char* name : {"NoSuchMovie.mp4", "../movies/SplashVideo.mp4"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(MediaPlayer::playFullScreen(name, {}));
        // Two frames give a movie that was wrongly started the chance to show up as playing.
        program->runFrames(2, 1.0f / 60);
        EXPECT_FALSE(MediaPlayer::isPlaying());
        EXPECT_TRUE(Log::containsFragment(std::string("Video ") + name + ": cannot play it"));
    }
}

} // namespace
