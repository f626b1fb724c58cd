/*
 * Checks that the level cache hands back the same result while a file is unchanged, reads it again
 * after a change, and returns nothing for a file that is broken or gone. One temporary file is
 * rewritten through these stages in order.
 */
#include "content/LevelCache.h"

#include <fstream>
#include <gtest/gtest.h>

#include "content/LevelData.h"
#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;
using mk::content::LevelCache;

namespace {

// The stream is a temporary, so the file is flushed and closed before the function returns.
void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::trunc) << text;
}

TEST(LevelCache, KeepsAFileUntilItChangesAndNeverKeepsABrokenOne) {
    test::TempDir dir;
    const auto file = dir.path() / "level003.json";
    write(
        file,
        R"({"level": 3, "targetScore": 10, "bullets": 5, "spawners": [{"type": "Bottle", "position": [0, 0, 9]}]})");
    const auto first = LevelCache::load(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->targetScore, 10);
    EXPECT_EQ(LevelCache::load(file), first) << "an unchanged file is not read again";

    // a longer text, so the size changes even where the clock is coarse
    write(
        file,
        R"({"level": 3, "targetScore": 250, "bullets": 5, "spawners": [{"type": "Bottle", "position": [0, 0, 9]}]})");
    const auto changed = LevelCache::load(file);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->targetScore, 250);
    EXPECT_EQ(first->targetScore, 10) << "what an earlier load handed out stays as it was";

    // Without targetScore the file is valid JSON but not a valid level.
    write(file, R"({"level": 3, "bullets": 5})");
    for (int round = 0; round < 2; ++round) {
        // Emptied each round, so the second round needs a fresh log line to pass.
        Log::clear();
        EXPECT_FALSE(LevelCache::load(file));
        EXPECT_TRUE(Log::containsFragment("level003.json")) << "the error is logged on every load";
    }
    std::filesystem::remove(file);
    EXPECT_FALSE(LevelCache::load(file));
    EXPECT_TRUE(Log::containsFragment("cannot read the level file"));
}

} // namespace
