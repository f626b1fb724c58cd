/*
 * Checks that a recording carries the video files its session started with, and that a replay in a
 * new data folder gets them back. ReplayWriter::header collects them from the preferences and the
 * data folder, ReplayReader parses them into header().files, and SessionStart::restore writes them
 * out and returns one message for each file it could not restore. The tests follow that path with
 * an intact recording, an edited one, and one whose video is over the size cap.
 */
#include "StartingFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "ReplayReader.h"
#include "ReplayWriter.h"
#include "SessionStart.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TestProgram.h"

namespace mk {
namespace {

// Copies the characters as they stand, newlines included; empty text gives an empty vector.
std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// A save from a launch that had downloaded a house video and a mini video (names as the ad
// documents give them), and a stale name whose file is gone.
class StartingFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = temp_.path() / "session.rec";
        // Local to SetUp, so the recording program and its folder are finished with before a test
        // starts its own replay program. What the tests share is the recording in temp_.
        test::TestProgram program;
        program->prefs().setString("GameVideoFileName_1", "house1.MP4");
        program->prefs().setString("MiniGameVideoFileName_1", "mini1.MP4");
        // A name without a file: nothing below writes gone.MP4, so the header has nothing to
        // record for it.
        program->prefs().setString("GameVideoFileName_2", "gone.MP4");
        // The opposite case: notes.txt exists, but the key that names it is not one of the video
        // keys.
        program->prefs().setString("Unrelated", "notes.txt");
        // The newline and the backslash would upset a line-based format if the bytes were written
        // raw, so they prove the encoding.
        ASSERT_TRUE(program->dataDir().writeAllBytes("house1.MP4", bytesOf("house video\n\\ bytes")));
        // An empty video is still a file: it has to come back as present with no bytes, not be
        // dropped.
        ASSERT_TRUE(program->dataDir().writeAllBytes("mini1.MP4", bytesOf("")));
        ASSERT_TRUE(program->dataDir().writeAllBytes("notes.txt", bytesOf("not a video")));
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(file_, error)) << error;
        ReplayReader::Header start;
        start.program = "marksman-sim";
        writer.header(start, program->prefs(), program->dataDir());
    }

    // A failed open is reported but does not stop the test, which then goes on with whatever
    // header the reader holds.
    ReplayReader::Header read(const std::filesystem::path& file) {
        ReplayReader reader;
        std::string error;
        EXPECT_TRUE(reader.open(file, error)) << error;
        return reader.header();
    }

    test::TempDir temp_;
    std::filesystem::path file_;
};

TEST_F(StartingFilesTest, AReplayOnAFreshFolderFindsTheVideosTheSessionFound) {
    const ReplayReader::Header header = read(file_);
    ASSERT_EQ(header.files.size(), 2u) << "the two videos there, not the gone one nor other files";
    test::TestProgram replay;
    const auto problems = SessionStart::restore(header, replay->prefs(), replay->dataDir());
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(replay->dataDir().readAllBytes("house1.MP4"), bytesOf("house video\n\\ bytes"));
    EXPECT_EQ(replay->dataDir().readAllBytes("mini1.MP4"), bytesOf(""));
    EXPECT_FALSE(replay->dataDir().exists("notes.txt"));
    EXPECT_FALSE(replay->dataDir().exists("gone.MP4"));
}

TEST_F(StartingFilesTest, AVideoWhoseBytesAreNotTheRecordedOnesIsLeftOutAndNamed) {
    // one byte of the house video's hex changed: "68" ('h') becomes "48" ('H')
    std::ifstream in(file_);
    std::ostringstream edited;
    for (std::string line; std::getline(in, line);) {
        // Finds the house video's line by its start and its end, then swaps two hex digits for two
        // others. The length stays the same and the rest of the line is untouched, so the bytes no
        // longer agree with what was recorded about them. The search relies on lowercase hex that
        // follows a space.
        if (line.starts_with("file ") && line.ends_with(" house1.MP4"))
            line.replace(line.find(" 686f7573") + 1, 2, "48");
        edited << line << '\n';
    }
    const auto other = temp_.path() / "edited.rec";
    std::ofstream(other) << edited.str();
    test::TestProgram replay;
    const auto problems = SessionStart::restore(read(other), replay->prefs(), replay->dataDir());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("house1.MP4"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("not the file the session found"), std::string::npos) << problems[0];
    EXPECT_FALSE(replay->dataDir().exists("house1.MP4"));
    // One bad file does not stop the others from being restored.
    EXPECT_TRUE(replay->dataDir().exists("mini1.MP4"));
}

TEST(StartingFiles, AVideoTooLargeToTravelIsNamedWithItsSizeAndMissedAtTheReplay) {
    test::TempDir temp;
    const auto file = temp.path() / "big.rec";
    {
        test::TestProgram program;
        program->prefs().setString("GameVideoFileName_1", "house1.MP4");
        // One byte over the cap, the smallest size that is too large to keep.
        const std::vector<std::uint8_t> big(StartingFiles::kKeptCap + 1, 7);
        ASSERT_TRUE(program->dataDir().writeAllBytes("house1.MP4", big));
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(file, error)) << error;
        ReplayReader::Header start;
        start.program = "marksman-sim";
        writer.header(start, program->prefs(), program->dataDir());
    }
    ReplayReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(file, error)) << error;
    // The file is still listed, so the replay can tell that the session had it.
    ASSERT_EQ(reader.header().files.size(), 1u);
    const StartingFiles::File& named = reader.header().files[0];
    EXPECT_FALSE(named.kept);
    EXPECT_TRUE(named.bytes.empty());
    EXPECT_EQ(named.size, StartingFiles::kKeptCap + 1);
    // The hash is of the full content, even though the recording carries none of those bytes.
    EXPECT_EQ(named.hash, StartingFiles::hashOf(std::vector<std::uint8_t>(StartingFiles::kKeptCap + 1, 7)));
    test::TestProgram replay;
    const auto problems = SessionStart::restore(reader.header(), replay->prefs(), replay->dataDir());
    // The missing video is reported as a problem in the returned list; restore does not write an
    // empty file in its place.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("too large to travel"), std::string::npos) << problems[0];
    EXPECT_FALSE(replay->dataDir().exists("house1.MP4"));
}

} // namespace
} // namespace mk
