/*
 * Checks how level files are turned into LevelData. Most tests hand text straight to parse and
 * compare the fields or the exact error it gives; the later ones go through load, which reads from
 * disk and reports faults to the log instead. The last test loads the level files the game itself
 * uses, so a bad edit to one of them fails here.
 */
#include "content/LevelData.h"

#include <fstream>
#include <gtest/gtest.h>

#include "content/AssetPaths.h"
#include "content/ThemeScene.h"
#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;
using mk::content::LevelData;

namespace {

// The first spawner sets each optional field to something other than its default, while the second
// gives only type and position, so one text covers both reading and defaults.
const char* const kGood = R"({
  "level": 5, "targetScore": 60, "bullets": 10, "tutorial": true,
  "spawners": [
    {"type": "pot", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 1.5,
     "offset": [0, 0.5, 0], "maxHits": 2},
    {"type": "BottleRotateRound", "position": [-1, 0, 9.5]}
  ]})";

TEST(LevelFile, AGoodFileGivesEveryFieldAndTheDefaults) {
    std::string error;
    auto d = LevelData::parse(kGood, "level005.json", error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->level, 5);
    EXPECT_EQ(d->targetScore, 60);
    EXPECT_EQ(d->bullets, 10);
    EXPECT_TRUE(d->tutorial);
    ASSERT_EQ(d->spawners.size(), 2u);
    const auto& a = d->spawners[0];
    EXPECT_EQ(a.type, Objecttype::pot);
    EXPECT_EQ(a.position, (Vec3{1, 2, 3}));
    EXPECT_EQ(a.rotation, (Vec3{0, 90, 0}));
    EXPECT_FLOAT_EQ(a.scale, 1.5f);
    EXPECT_EQ(a.offset, (Vec3{0, 0.5f, 0}));
    EXPECT_EQ(a.maxHits, 2);
    // Fields left out become no rotation, scale 1, no offset and 100 hits.
    const auto& b = d->spawners[1];
    EXPECT_EQ(b.type, Objecttype::BottleRotateRound);
    EXPECT_EQ(b.rotation, (Vec3{}));
    EXPECT_FLOAT_EQ(b.scale, 1);
    EXPECT_EQ(b.offset, (Vec3{}));
    EXPECT_EQ(b.maxHits, 100);
}

TEST(LevelFile, EveryKindIsKnownByItsExactName) {
    // Covers the enum values 0 to 12 by turning each into its name and back. A kind added after
    // them is not covered until this bound is raised.
    for (int i = 0; i < 13; ++i) {
        const auto t = static_cast<Objecttype>(i);
        EXPECT_EQ(LevelData::typeFromName(CreateAIobjects::typeName(t)), t) << i;
    }
    // Matching is case-sensitive in both directions: the kinds are spelled "Bottle" and "pot".
    EXPECT_FALSE(LevelData::typeFromName("bottle"));
    EXPECT_FALSE(LevelData::typeFromName("Pot"));
    EXPECT_FALSE(LevelData::typeFromName(""));
}

// Each bad file must be refused with a line naming the file and the faulty entry.
TEST(LevelFile, FaultsNameTheFileAndTheEntry) {
    // A valid spawner list for cases whose fault lies elsewhere, so that the error can only come
    // from the field under test.
    const std::string spawnersOk = R"("spawners": [{"type": "Bottle", "position": [0, 0, 5]}])";
    // Ends in a comma so that a case can append its next field directly; the braces are added by
    // the case.
    const std::string head = R"("level": 1, "targetScore": 10, "bullets": 5, )";
    // Each text holds one fault, and the expected line gives the file, the path to the entry and
    // the reason. List positions count from 0, so a bad second spawner is spawners[1] and a bad y
    // is position[1]. Some values are sound JSON yet still refused: 99999999999 does not fit a
    // 32-bit int, and 1e300 is far above the largest float, about 3.4e38. A misspelt optional
    // field such as "rotaton" is an error too, since ignoring it would silently leave the default
    // in place.
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {"{ not json", "bad.json: not valid JSON"},
        {"[1, 2]", "bad.json: (top): expected an object"},
        {R"({"targetScore": 10, "bullets": 5, )" + spawnersOk + "}", "bad.json: level: missing field"},
        {R"({"level": 1, "bullets": 5, )" + spawnersOk + "}", "bad.json: targetScore: missing field"},
        {R"({"level": 1, "targetScore": "ten", "bullets": 5, )" + spawnersOk + "}",
         "bad.json: targetScore: expected a whole number, got \"ten\""},
        {R"({"level": 1, "targetScore": 10, "bullets": 2.5, )" + spawnersOk + "}",
         "bad.json: bullets: expected a whole number, got 2.5"},
        {R"({"level": 1, "targetScore": 10, "bullets": 0, )" + spawnersOk + "}",
         "bad.json: bullets: must be at least 1, got 0"},
        {R"({"level": 1, "targetScore": 10, "bullets": 99999999999, )" + spawnersOk + "}",
         "bad.json: bullets: too large, got 99999999999"},
        {"{" + head + R"("tutorial": 1, )" + spawnersOk + "}",
         "bad.json: tutorial: expected true or false, got 1"},
        {"{" + head + R"("spawners": []})", "bad.json: spawners: expected a list of at least one spawner"},
        {"{" + head + R"("spawners": [{"type": "Bottle", "position": [0, 0, 5]}, 7]})",
         "bad.json: spawners[1]: expected an object"},
        {"{" + head + R"("spawners": [{"type": "Bottel", "position": [0, 0, 5]}]})",
         "bad.json: spawners[0].type: unknown object type \"Bottel\""},
        {"{" + head + R"("spawners": [{"type": 3, "position": [0, 0, 5]}]})",
         "bad.json: spawners[0].type: expected a name, got 3"},
        {"{" + head + R"("spawners": [{"type": "Plate"}]})", "bad.json: spawners[0].position: missing field"},
        {"{" + head + R"("spawners": [{"type": "Plate", "position": [0, 5]}]})",
         "bad.json: spawners[0].position: expected [x, y, z], got [0,5]"},
        {"{" + head + R"("spawners": [{"type": "Plate", "position": [0, "up", 5]}]})",
         "bad.json: spawners[0].position[1]: expected a number, got \"up\""},
        {"{" + head + R"("spawners": [{"type": "Plate", "position": [0, 1e300, 5]}]})",
         "bad.json: spawners[0].position[1]: out of range, got 1e+300"},
        {"{" + head + R"("spawners": [{"type": "Plate", "position": [0, 0, 5], "scale": 0}]})",
         "bad.json: spawners[0].scale: must be above 0"},
        {"{" + head + R"("spawners": [{"type": "Plate", "position": [0, 0, 5], "maxHits": 0}]})",
         "bad.json: spawners[0].maxHits: must be at least 1, got 0"},
        {"{" + head + R"("spawners": [{"type": "Plate", "position": [0, 0, 5], "rotaton": [0, 0, 0]}]})",
         "bad.json: spawners[0].rotaton: unknown field"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelData::parse(c.text, "bad.json", error)) << c.text;
        // Compares the whole line, so rewording a message in the parser means changing the table
        // as well.
        EXPECT_EQ(error, c.expected) << c.text;
    }
}

TEST(LevelFile, LoadingLogsTheFaultAndAMissingFile) {
    test::TestProgram program;
    test::TempDir dir;
    const auto bad = dir.path() / "level009.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(bad)
        << R"({"level": 9, "targetScore": 10, "bullets": 5, "spawners": [{"type": "Cow", "position": [0, 0, 1]}]})";
    EXPECT_FALSE(LevelData::load(bad));
    EXPECT_TRUE(Log::contains("level009.json: spawners[0].type: unknown object type \"Cow\""));
    // This file was never written, which must give a log line of its own rather than a parse
    // error.
    EXPECT_FALSE(LevelData::load(dir.path() / "level010.json"));
    EXPECT_TRUE(Log::containsFragment("level010.json: cannot read the level file"));
}

TEST(LevelFile, TheShippedLevelsLoadAndMatchTheirNumbers) {
    test::TestProgram program;
    for (int level : content::ThemeScene::levels()) {
        auto d = LevelData::load(content::AssetPaths::levelFile(level));
        ASSERT_TRUE(d) << level;
        // The number inside the file must agree with the one its path was built from.
        EXPECT_EQ(d->level, level);
        // Level 1 must be the only one marked as a tutorial.
        EXPECT_EQ(d->tutorial, level == 1);
    }
}

} // namespace
