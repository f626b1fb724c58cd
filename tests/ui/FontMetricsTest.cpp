/*
 * Gives FontMetrics candidate files whose first two cannot serve as a face, and checks that it
 * passes over both, loads a later one and logs the FIFO.
 */
#include "platform/ui/FontMetrics.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

TEST(FontMetrics, SkipsAFifoOrAnEmptyFileAmongTheCandidates) {
    test::TempDir dir;
    test::TestProgram program; // the log the refusal goes to
    const auto fifo = dir.path() / "fifo.ttf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto empty = dir.path() / "empty.ttf";
    // Opening the stream creates the file; closing it unwritten leaves zero bytes.
    std::ofstream(empty).close();
    std::vector<std::filesystem::path> candidates = {fifo, empty};
    // The regular body faces come last, so ok() needs one of them to load.
    const auto& body = FontMetrics::filesOf(TextFace::Body);
    candidates.insert(candidates.end(), body.begin(), body.end());

    const FontMetrics face(candidates); // a FIFO read as a stream would hold this here
    ASSERT_TRUE(face.ok());
    EXPECT_NE(face.file(), fifo);
    EXPECT_NE(face.file(), empty);
    EXPECT_FALSE(face.data().empty());
    EXPECT_TRUE(Log::containsFragment("fifo.ttf not read (it is a FIFO)"));
}

} // namespace
