/*
 * Tests video playback with two backends, and the reading of video files on their own. A player is
 * made by MediaSystem, given a listener, then told to prepare and play, and its events arrive
 * while the program runs frames. The libmpv tests wait in real time, while the sandbox tests
 * advance only the game's clock and so can check exact moments. The remaining tests cover which
 * paths MediaFile agrees to open and how Mp4Length finds a clip's length.
 */
#include "platform/media/VideoPlayer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/MediaFile.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/Mp4Length.h"
#include "platform/render/TextureRegistry.h"
#include "platform/storage/DataDirectory.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// The folder of test clips, given by the build as a macro.
const std::filesystem::path kVideos = MK_TEST_VIDEOS;

// What a player told its listener, in order.
struct Heard {
    std::vector<VideoEventKind> kinds;
    std::string error;
    bool has(VideoEventKind k) const { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); }
    // Waits stop on an error as well as on a finish, so a clip that fails does not use up the
    // whole deadline.
    bool ended() const { return has(VideoEventKind::Finished) || has(VideoEventKind::Error); }
};

// The listener keeps a reference to heard and not a copy, so heard must still exist whenever an
// event arrives.
void listen(VideoPlayer& player, Heard& heard) {
    player.setListener([&heard](const VideoEvent& e) {
        heard.kinds.push_back(e.kind);
        if (e.kind == VideoEventKind::Error) heard.error = e.detail;
    });
}

// libmpv plays in wall-clock time: frames of the program until `done` or the deadline.
template <class Done> void runUntil(test::TestProgram& program, Done done, double seconds = 15) {
    // Reaching the deadline is not reported here: the function just returns, and the caller's own
    // checks must show that the condition was not met. The steady clock keeps the wait right even
    // if the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        program->frame(1.0f / 120);
        // The pause leaves processor time for libmpv's own work between frames. The game's 1/120 s
        // step and the real time that passes are not tied together.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void runFor(test::TestProgram& program, double seconds) {
    // The condition never holds, so the full time is always used.
    runUntil(
        program, [] { return false; }, seconds);
}

class MpvPlayer : public ::testing::Test {
protected:
    // The backend has to be chosen before a test calls make. The program is a member, built before
    // SetUp runs, so it is already there when current() is asked.
    void SetUp() override { MediaSystem::current().setBackend(MediaSystem::Backend::Mpv); }
    test::TestProgram program;
};

TEST_F(MpvPlayer, PlaysAGeneratedClipToItsEndWithEveryFrameAtItsSize) {
    std::unique_ptr<VideoPlayer> player = MediaSystem::current().make();
    Heard heard;
    listen(*player, heard);
    player->prepare(MediaFile::fromPath(kVideos / "clip-2s.mp4"));
    player->play(); // before it is prepared: it plays once it is
    runUntil(program, [&] { return heard.ended(); });

    // The whole list is compared, so an event that is missing, repeated or out of order fails the
    // test.
    const std::vector<VideoEventKind> expected{VideoEventKind::Prepared, VideoEventKind::Started,
                                               VideoEventKind::Finished};
    EXPECT_EQ(heard.kinds, expected) << heard.error;
    EXPECT_EQ(player->width(), 160);
    EXPECT_EQ(player->height(), 90);
    EXPECT_EQ(player->framesShown(), 50u) << "2 s at 25 frames a second";
    const TextureData* picture = TextureRegistry::current().get(player->texture());
    // Fatal, since the lines below read through the pointer.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 160);
    EXPECT_EQ(picture->height, 90);
    // The test source is colourful: the picture is not a black or empty frame, and opaque.
    int coloured = 0;
    for (std::size_t i = 0; i < picture->rgba.size(); i += 4) {
        // The comparison adds 1 for each pixel whose red, green and blue sum to more than 120:
        // (50, 40, 40) counts and (40, 40, 40) does not. More than 3600 of the 14400 pixels must
        // count.
        coloured += picture->rgba[i] + picture->rgba[i + 1] + picture->rgba[i + 2] > 120;
        // The fourth byte of each pixel is its alpha, and 255 is opaque.
        ASSERT_EQ(picture->rgba[i + 3], 255);
    }
    EXPECT_GT(coloured, 160 * 90 / 4);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(MpvPlayer, FilesThatCannotBePlayedGiveTheErrorEventAndALogLine) {
    struct Case {
        const char* file;
        const char* why;
    };
    const Case cases[] = {
        {"cut-short.mp4", "ends early"},                   // a download cut off in its pictures
        {"cut-head.mp4", ""},                              // cut off before its index
        {"not-a-video.MP4", "unrecognized file format"},   // a text file with a video's name
        {"no-such-file.mp4", "No such file or directory"}, // never there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The log is emptied for each file, so the line found below cannot come from an earlier
        // case.
        Log::clear();
        std::unique_ptr<VideoPlayer> player = MediaSystem::current().make();
        Heard heard;
        listen(*player, heard);
        player->prepare(MediaFile::fromPath(kVideos / c.file));
        player->play();
        runUntil(program, [&] { return heard.ended(); });
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(heard.kinds.empty()) << "no event at all: the player hung";
        EXPECT_EQ(heard.kinds.back(), VideoEventKind::Error);
        EXPECT_FALSE(heard.has(VideoEventKind::Finished));
        EXPECT_NE(heard.error.find(c.why), std::string::npos) << heard.error;
        EXPECT_TRUE(Log::containsFragment(std::string("Video ") + c.file + ": cannot play it ("));
    }
}

TEST_F(MpvPlayer, ALoopingClipNeverFinishesAndStopSilencesIt) {
    std::unique_ptr<VideoPlayer> player = MediaSystem::current().make();
    Heard heard;
    listen(*player, heard);
    player->setLooping(true);
    player->prepare(MediaFile::fromPath(kVideos / "clip-1s.mp4"));
    player->play();
    runUntil(
        program, [&] { return player->framesShown() > 40; }, 10);
    // One pass gives 25 frames, so more than 40 can be reached only by starting over, and that
    // must happen without a Finished event.
    EXPECT_GT(player->framesShown(), 40u) << "past the 25 frames of one pass";
    EXPECT_FALSE(heard.ended());
    player->stop();
    // The count is taken after stop, and the half second of real time that follows gives a late
    // event the chance to show up.
    const std::size_t before = heard.kinds.size();
    runFor(program, 0.5);
    EXPECT_EQ(heard.kinds.size(), before) << "nothing of a stopped file is heard";
}

TEST_F(MpvPlayer, ANewFileReplacesTheOneBeforeAndOnlyItsEventsArrive) {
    std::unique_ptr<VideoPlayer> player = MediaSystem::current().make();
    Heard heard;
    listen(*player, heard);
    player->prepare(MediaFile::fromPath(kVideos / "clip-2s.mp4"));
    player->play();
    // The first clip must really be playing when it is replaced, or the test would not cover the
    // change.
    runUntil(program, [&] { return player->framesShown() > 5; });
    // This drops the first clip's Prepared and Started. An event of that clip arriving from now on
    // would make the list differ from the expected three.
    heard.kinds.clear();
    player->prepare(MediaFile::fromPath(kVideos / "clip-1s.mp4"));
    player->play();
    runUntil(program, [&] { return heard.ended(); });
    const std::vector<VideoEventKind> expected{VideoEventKind::Prepared, VideoEventKind::Started,
                                               VideoEventKind::Finished};
    EXPECT_EQ(heard.kinds, expected);
    // libmpv may redraw the last file's picture, or fold the new one's first into it, as the
    // file changes: the count of this one is its own, give or take that frame.
    EXPECT_NEAR(static_cast<double>(player->framesShown()), 25, 1);
}

TEST_F(MpvPlayer, AListenerMayDestroyItsPlayer) {
    std::unique_ptr<VideoPlayer> player = MediaSystem::current().make();
    int heard = 0;
    // The player is destroyed inside its own callback, on the first event it sends, so the code
    // that called the listener must not touch the player afterwards.
    player->setListener([&](const VideoEvent&) {
        ++heard;
        player.reset();
    });
    player->prepare(MediaFile::fromPath(kVideos / "clip-1s.mp4"));
    player->play();
    runUntil(program, [&] { return player == nullptr; });
    // More frames run after the player is gone, so an event still on its way would raise the count
    // above 1.
    runFor(program, 0.2);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(MediaSystem::current().playerCount(), 0u);
}

// A file in the data folder is refused if a link is found at the file itself or in a folder on the
// way to it. Both kinds are made here, and they lead to a real file that opens well by its direct
// path.
TEST(MediaFile, OpensOnlyRegularFilesAndNoLinksInTheDataFolder) {
    test::TestProgram program;
    DataDirectory& data = program->dataDir();
    ASSERT_TRUE(data.writeAllText("videos/real.mp4", "x"));
    std::filesystem::create_symlink(program.dataDir() / "videos/real.mp4",
                                    program.dataDir() / "videos/link.mp4");
    std::filesystem::create_directory_symlink(program.dataDir() / "videos", program.dataDir() / "via-link");
    // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo((program.dataDir() / "videos/pipe.mp4").c_str(), 0600), 0);

    EXPECT_TRUE(MediaFile::fromData(data, "videos/real.mp4").isOpen());
    for (const char* name :
         {"videos/link.mp4", "via-link/real.mp4", "videos/pipe.mp4", "../real.mp4", "videos/none.mp4"}) {
        SCOPED_TRACE(name);
        const MediaFile f = MediaFile::fromData(data, name); // a FIFO must not block here
        EXPECT_FALSE(f.isOpen());
        // A refused file must also say why, as the reason is what can be logged.
        EXPECT_FALSE(f.error().empty());
    }
    // a shipped movie is read as every asset is: a link is followed, a FIFO never waited on
    EXPECT_TRUE(MediaFile::fromPath(program.dataDir() / "videos/link.mp4").isOpen());
    EXPECT_FALSE(MediaFile::fromPath(program.dataDir() / "videos/pipe.mp4").isOpen());
}

// The sandbox has to send the same events in the same order as libmpv does, but on the game's
// clock, so two seconds of video take no real waiting.
TEST(SandboxVideo, PlaysLikeTheRealOneAndRecordsWhatItWasAsked) {
    test::TestProgram program;
    MediaSystem& media = MediaSystem::current();
    media.setBackend(MediaSystem::Backend::Sandbox);
    std::unique_ptr<VideoPlayer> player = media.make();
    Heard heard;
    listen(*player, heard);
    // Looping ends up off, so the clip can finish; the pair of calls is there to appear in the
    // journal.
    player->setLooping(true);
    player->setLooping(false);
    player->prepare(MediaFile::fromPath(kVideos / "clip-2s.mp4"));
    // Prepared arrives with a frame and not from within prepare. Without play, the player then
    // stays ready and idle.
    program->frame(1.0f / 60);
    EXPECT_EQ(heard.kinds, std::vector<VideoEventKind>{VideoEventKind::Prepared});
    EXPECT_TRUE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    player->play();
    // The two runs stand on either side of the 2 s end: nothing has ended at 1.9 s, and at 2.1 s
    // the clip has finished.
    program->runFor(1.9f, 1.0f / 50);
    EXPECT_FALSE(heard.ended());
    program->runFor(0.2f, 1.0f / 50);
    const std::vector<VideoEventKind> expected{VideoEventKind::Prepared, VideoEventKind::Started,
                                               VideoEventKind::Finished};
    EXPECT_EQ(heard.kinds, expected);
    EXPECT_EQ(player->framesShown(), 50u);

    // The same player takes a new file after finishing, and one that cannot be played gives an
    // error here too.
    player->prepare(MediaFile::fromPath(kVideos / "not-a-video.MP4"));
    program->frame(1.0f / 60);
    EXPECT_EQ(heard.kinds.back(), VideoEventKind::Error);
    // The journal holds the requests in call order, with the file's name but not its folder.
    const std::vector<std::string> asked{"loop on", "loop off", "prepare clip-2s.mp4", "play",
                                         "prepare not-a-video.MP4"};
    EXPECT_EQ(media.journal(), asked);
}

TEST(SandboxVideo, TheGamesMuteRuleReachesEveryPlayer) {
    test::TestProgram program;
    MediaSystem& media = MediaSystem::current();
    media.setBackend(MediaSystem::Backend::Sandbox);
    bool soundOff = false;
    // The rule reads soundOff by reference and is asked again as frames run, so changing the
    // variable reaches an existing player with the next frame.
    media.setMuteRule([&] { return soundOff; });
    std::unique_ptr<VideoPlayer> player = media.make();
    program->frame(1.0f / 60);
    EXPECT_FALSE(player->isMuted());
    soundOff = true;
    program->frame(1.0f / 60);
    EXPECT_TRUE(player->isMuted());
    // No frame runs between make and this check, so a new player has to apply the rule at once or
    // it could be heard for a moment.
    EXPECT_TRUE(media.make()->isMuted()) << "a new player starts muted";
}

} // namespace

namespace {

// The length comes from the header and not from the pictures, so a clip whose pictures are cut off
// still gives its full 2 s, while one with no readable header gives no value.
TEST(Mp4Length, ReadFromTheMovieHeaderOnly) {
    struct Case {
        std::filesystem::path file;
        std::optional<double> seconds;
    } cases[] = {
        {kVideos / "clip-1s.mp4", 1.0},
        {kVideos / "clip-2s.mp4", 2.0},
        {kVideos / "cut-short.mp4", 2.0}, // pictures cut, header whole
        {kVideos / "cut-head.mp4", std::nullopt},
        {kVideos / "not-a-video.MP4", std::nullopt},
        {std::filesystem::path(MK_ASSETS_DIR) / "movies/SplashVideo.mp4", 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        const MediaFile f = MediaFile::fromPath(c.file);
        ASSERT_TRUE(f.isOpen());
        const std::optional<double> got = Mp4Length::seconds(f.fd());
        // Fatal when only one side has a value, so the comparison below can read both.
        ASSERT_EQ(got.has_value(), c.seconds.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.seconds, 0.05);
        }
    }
    // A descriptor that is not open gives no value and no crash.
    EXPECT_FALSE(Mp4Length::seconds(-1));
}

// What the headless runner plays on: the file's own length on the game's clock.
TEST(SandboxVideo, PlaysEachFileForItsOwnLengthWhenAsked) {
    test::TestProgram program;
    MediaSystem& media = MediaSystem::current();
    media.setBackend(MediaSystem::Backend::Sandbox);
    // Without this flag the sandbox plays for its own set length. It is turned on before the
    // players are made.
    media.sandbox().lengthOfFile = true;
    struct Case {
        const char* file;
        float lastsAtLeast, endsBy;
    } cases[] = {
        {"clip-1s.mp4", 0.9f, 1.1f}, {"cut-head.mp4", 1.9f, 2.1f}, // no length to read: the sandbox's own
    };
    // The limits lie 0.1 s on either side of the expected end: a 1 s clip must still be playing at
    // 0.9 s and be finished by 1.1 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<VideoPlayer> player = media.make();
        Heard heard;
        listen(*player, heard);
        player->prepare(MediaFile::fromPath(kVideos / c.file));
        // One frame completes the preparation, so the time measured below starts with play.
        program->frame(1.0f / 50);
        player->play();
        program->runFor(c.lastsAtLeast, 1.0f / 50);
        EXPECT_FALSE(heard.ended());
        program->runFor(c.endsBy - c.lastsAtLeast, 1.0f / 50);
        // Checks for Finished itself, since ended() would also accept an error.
        EXPECT_TRUE(heard.has(VideoEventKind::Finished));
    }
}

} // namespace
