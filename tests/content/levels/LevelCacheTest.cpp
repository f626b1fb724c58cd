/*
 * Checks that a level file is parsed once and shared until its text changes, and that a broken,
 * removed or non-regular file yields null and a log line. The tests use real files in a temporary
 * folder: a helper rewrites the file, the cache loads it, and the returned pointers and the log
 * are checked.
 */
#include "content/levels/LevelCache.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "content/levels/LevelData.h"
#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;
using mk::content::LevelCache;

namespace {

// The stream is a temporary, so the text is flushed and the file closed before this returns and a
// load reads it.
void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::trunc) << text;
}

// A level 3 asking for `score`, written to `file` and loaded through the cache.
std::shared_ptr<const content::LevelData> writeAndLoad(const std::filesystem::path& file, int score) {
    write(file, R"({"level": 3, "targetScore": )" + std::to_string(score) +
                    R"(, "bullets": 5, "spawners": [{"type": "Bottle", "position": [0, 0, 9]}]})");
    return LevelCache::load(file);
}

TEST(LevelCache, KeepsAFileUntilItChangesAndNeverKeepsABrokenOne) {
    test::TempDir dir;
    const auto file = dir.path() / "level003.json";
    const auto first = writeAndLoad(file, 10);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->targetScore, 10);
    // Shared pointers compare by address, so this asks for the very same object, not an equal
    // copy.
    EXPECT_EQ(LevelCache::load(file), first) << "an unchanged file is not read again";

    // a longer text, so the size changes even where the clock is coarse
    const auto changed = writeAndLoad(file, 250);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->targetScore, 250);
    EXPECT_EQ(first->targetScore, 10) << "what an earlier load handed out stays as it was";

    write(file, R"({"level": 3, "bullets": 5})");
    for (int round = 0; round < 2; ++round) {
        // Cleared each round, so the second round's line can only come from the second load.
        Log::clear();
        EXPECT_FALSE(LevelCache::load(file));
        EXPECT_TRUE(Log::containsFragment("level003.json")) << "the error is logged on every load";
    }
    std::filesystem::remove(file);
    EXPECT_FALSE(LevelCache::load(file));
    EXPECT_TRUE(Log::containsFragment("cannot read the level file"));
}

// A FIFO in an assets copy would hold the level's loading forever.
TEST(LevelCache, AFifoInPlaceOfALevelFileIsRefusedNotWaitedOn) {
    test::TempDir dir;
    const auto file = dir.path() / "level001.json";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(LevelCache::load(file));
    EXPECT_TRUE(Log::containsFragment("level001.json: cannot read the level file (it is a FIFO)"));
}

} // namespace
