// Something other than a file where a font is looked for: the face is not waited on, a line
// says what is there, and the next file of the list is the face.
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/FontMetrics.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

TEST(FontFile, AFifoInPlaceOfAFaceIsRefusedNotWaitedOn) {
    test::TempDir dir;
    test::TestProgram program;
    const std::filesystem::path piped = dir.path() / "Piped.ttf";
    ASSERT_EQ(::mkfifo(piped.c_str(), 0600), 0);
    std::vector<std::filesystem::path> files{piped};
    for (const auto& f : FontMetrics::filesOf(TextFace::Body)) files.push_back(f);

    const FontMetrics face(files);
    ASSERT_TRUE(face.ok()) << "a system face follows the FIFO";
    EXPECT_NE(face.file(), piped);
    EXPECT_TRUE(Log::containsFragment("Piped.ttf not read (it is a FIFO)"));
}

} // namespace
