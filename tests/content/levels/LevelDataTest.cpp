/*
 * Checks how a level's JSON text becomes level data: good text fills the fields and the defaults,
 * and bad text gives an empty result and one line with the file, the path to the faulty entry and
 * the fault. The parser tests hand text straight in, and helpers wrap a fault in an otherwise
 * valid level so that the expected line has one cause. The loading tests write files and look for
 * the fault in the log instead. The shipped levels are loaded too, so a bad edit to one of them
 * fails here.
 */
#include "content/levels/LevelData.h"

#include <fstream>
#include <gtest/gtest.h>

#include "content/look/AssetPaths.h"
#include "content/scenes/ThemeScene.h"
#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;
using mk::content::LevelData;
using mk::content::MoverData;
using mk::content::PropData;

namespace {

// The first spawner sets four optional fields and the second only its type and position, so one
// parse shows both the values read and the defaults.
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
    const auto& b = d->spawners[1];
    EXPECT_EQ(b.type, Objecttype::BottleRotateRound);
    // The second spawner left these out: no rotation, scale 1, no offset and 100 hits. Changing a
    // default in the parser changes every level file that leaves the field out.
    EXPECT_EQ(b.rotation, (Vec3{}));
    EXPECT_FLOAT_EQ(b.scale, 1);
    EXPECT_EQ(b.offset, (Vec3{}));
    EXPECT_EQ(b.maxHits, 100);
}

TEST(LevelFile, EveryKindIsKnownByItsExactName) {
    // Walks the enum by number, 0 to 12, turning each kind into its name and back. The 13 is
    // written by hand, so a kind added at the end is covered only once the bound is raised.
    for (int i = 0; i < 13; ++i) {
        const auto t = static_cast<Objecttype>(i);
        EXPECT_EQ(LevelData::typeFromName(CreateAIobjects::typeName(t)), t) << i;
    }
    // Case matters: the accepted spellings are "Bottle" and "pot", so neither a lowered nor a
    // raised first letter will do.
    EXPECT_FALSE(LevelData::typeFromName("bottle"));
    EXPECT_FALSE(LevelData::typeFromName("Pot"));
    EXPECT_FALSE(LevelData::typeFromName(""));
}

// Each bad file must be refused with a line naming the file and the faulty entry.
TEST(LevelFile, FaultsNameTheFileAndTheEntry) {
    // This piece ends without a comma and `head` ends with one, so a case can put a faulty field
    // between them and still be well-formed JSON.
    const std::string spawnersOk = R"("spawners": [{"type": "Bottle", "position": [0, 0, 5]}])";
    const std::string head = R"("level": 1, "targetScore": 10, "bullets": 5, )";
    // The out of range numbers differ in kind: 18446744073709551615 is the largest unsigned 64-bit
    // value and is echoed digit for digit, while 100000000000000000000 fits no 64-bit integer and
    // comes back as 1e+20. Neither may wrap round into a small, valid score.
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {"{ not json", "bad.json: not valid JSON"},
        {"[1, 2]", "bad.json: (top): expected an object, got [1,2]"},
        {R"({"targetScore": 10, "bullets": 5, )" + spawnersOk + "}", "bad.json: level: missing field"},
        {R"({"level": 1, "bullets": 5, )" + spawnersOk + "}", "bad.json: targetScore: missing field"},
        {R"({"level": 1, "targetScore": "ten", "bullets": 5, )" + spawnersOk + "}",
         "bad.json: targetScore: expected a whole number, got \"ten\""},
        {R"({"level": 1, "targetScore": 10, "bullets": 2.5, )" + spawnersOk + "}",
         "bad.json: bullets: expected a whole number, got 2.5"},
        {R"({"level": 1, "targetScore": 10, "bullets": 0, )" + spawnersOk + "}",
         "bad.json: bullets: must be at least 1, got 0"},
        {R"({"level": 1, "targetScore": 10, "bullets": 99999999999, )" + spawnersOk + "}",
         "bad.json: bullets: out of range, got 99999999999"},
        {R"({"level": 1, "targetScore": 18446744073709551615, "bullets": 5, )" + spawnersOk + "}",
         "bad.json: targetScore: out of range, got 18446744073709551615"},
        {R"({"level": 1, "targetScore": 100000000000000000000, "bullets": 5, )" + spawnersOk + "}",
         "bad.json: targetScore: out of range, got 1e+20"},
        {"{" + head + R"("tutorial": 1, )" + spawnersOk + "}",
         "bad.json: tutorial: expected true or false, got 1"},
        {"{" + head + R"("spawners": []})",
         "bad.json: spawners: expected a list of at least one spawner, got []"},
        {"{" + head + R"("spawners": [{"type": "Bottle", "position": [0, 0, 5]}, 7]})",
         "bad.json: spawners[1]: expected an object, got 7"},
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
        {"{" + head + R"("tutorail": true, )" + spawnersOk + "}", "bad.json: tutorail: unknown field"},
        {"{" + head + R"("level": 2, )" + spawnersOk + "}", "bad.json: level: duplicate field"},
        {"{" + head + R"("spawners": [{"type": "Bottle", "position": [0, 0, 5], "type": "Plate"}]})",
         "bad.json: spawners[0].type: duplicate field"},
        {"{" + head + R"("spawners": [{"type": "Bottle", "position": [0, 0, 5]}], "spawners": []})",
         "bad.json: spawners: duplicate field"},
        // names and values from the file are quoted and escaped, never written raw
        {"{" + head + R"("\u001b[31mX\nFAKE LOG LINE": 1, )" + spawnersOk + "}",
         "bad.json: \"\\u001b[31mX\\nFAKE LOG LINE\": unknown field"},
        {"{" + head + R"("spawners": [{"type": "\u001b[31mX\nFAKE LOG LINE", "position": [0, 0, 5]}]})",
         "bad.json: spawners[0].type: unknown object type \"\\u001b[31mX\\nFAKE LOG LINE\""},
        {"{" + head + "\"del\x7f\": 1, " + spawnersOk + "}", "bad.json: \"del\\u007f\": unknown field"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelData::parse(c.text, "bad.json", error)) << c.text;
        // The whole line is compared, so a change to a message's wording, quoting or path must be
        // made in the table too.
        EXPECT_EQ(error, c.expected) << c.text;
    }
}

// Takes the entries without their outer brackets, so a caller can join several with commas. The
// other fields are valid, which leaves the spawners as the only possible fault.
std::string minimalLevel(const std::string& spawners) {
    return R"({"level": 1, "targetScore": 10, "bullets": 5, "spawners": [)" + spawners + "]}";
}

// Puts `depth` copies of `open` before `inner` and as many of `close` after it: "[", "1", "]" and
// 2 give [[1]].
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += open;
    out += inner;
    for (int i = 0; i < depth; ++i) out += close;
    return out;
}

// A hostile file is refused with a short line, however deep or big its faulty value is.
TEST(LevelFile, DeepOrHugeValuesAreRefusedWithAShortExcerpt) {
    const std::string deep = nested("[", "1", "]", 80000); // 160 KB: once overflowed the stack
    // At 5000 characters the name is 25 times the 200 a whole message may have, so quoting it in
    // full would fail the size check below.
    const std::string longName(5000, 'q');
    // Only the start of the line is given, as the rest is cut short. In the case of escapes, 200
    // raw bytes become 200 x 6 = 1200 characters, so the cut has to go by the escaped text, not
    // the raw name.
    struct Case {
        const char* what;
        std::string text;
        std::string expectedStart;
    } cases[] = {
        {"deep value in a typed field", R"({"level": )" + deep + "}",
         "bad.json: level[0][0][0][0][0][0][0][0]"},
        {"deep objects", nested(R"({"a": )", "1", "}", 80000), "bad.json: a.a.a.a.a.a.a.a.a.a.a."},
        {"nesting just past the limit", R"({"level": )" + nested("[", "1", "]", 32) + "}",
         "bad.json: level[0][0][0]"},
        {"long name", minimalLevel(R"({"type": ")" + longName + R"(", "position": [0, 0, 5]})"),
         "bad.json: spawners[0].type: unknown object type \"qqqqq"},
        {"long name of escapes", "{\"" + std::string(200, '\x7f') + "\": 1}", "bad.json: \"\\u007f\\u007f"},
        {"big wrongly typed value",
         R"({"level": 1, "targetScore": 10, "bullets": {"a": [)" +
             nested("[", "\"" + longName + "\"", "]", 20) + "]}}",
         "bad.json: bullets: expected a whole number, got {\"a\":[[[[..."},
    };
    for (const Case& c : cases) {
        // Names the case by its title, since printing its text, as the fault table's test does,
        // could put some 560 KB in the output.
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(LevelData::parse(c.text, "bad.json", error));
        EXPECT_EQ(error.substr(0, c.expectedStart.size()), c.expectedStart);
        // The limit covers file name, path and excerpt together, so a path 80000 steps long has to
        // be shortened just as a long value is.
        EXPECT_LE(error.size(), 200u) << error;
    }
    std::string error;
    EXPECT_TRUE(LevelData::parse(R"({"level": 1, "targetScore": 10, "bullets": 5,
        "spawners": [{"type": "Bottle", "position": [0, 0, 5]}]})",
                                 "ok.json", error))
        << error;
    // The top object counts as the first level, so 32 brackets inside it make 33, one more than
    // allowed.
    EXPECT_FALSE(LevelData::parse(R"({"level": )" + nested("[", "1", "]", 32) + "}", "bad.json", error));
    EXPECT_NE(error.find("nested deeper than 32 levels"), std::string::npos) << error;
    // 31 open brackets inside the top object is as deep as a file may go; it then fails on type.
    EXPECT_FALSE(LevelData::parse(R"({"level": )" + nested("[", "1", "]", 31) + "}", "bad.json", error));
    EXPECT_NE(error.find("expected a whole number"), std::string::npos) << error;
}

TEST(LevelFile, ListsAndFilesHaveCaps) {
    const std::string one = R"({"type": "Bottle", "position": [0, 0, 5]})";
    std::string many = one;
    // Starts at 1 because `many` already holds one entry: 255 more bring the list to exactly 256,
    // which must still load. One further entry below makes 257, the shortest list refused.
    for (std::size_t i = 1; i < LevelData::kMaxSpawners; ++i) many += "," + one;
    std::string error;
    auto full = LevelData::parse(minimalLevel(many), "big.json", error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->spawners.size(), LevelData::kMaxSpawners);
    EXPECT_FALSE(LevelData::parse(minimalLevel(many + "," + one), "big.json", error));
    EXPECT_EQ(error, "big.json: spawners: 257 entries, more than the 256 a level may have");

    std::string movers = R"({"kind": "flip", "target": 0})";
    // One mover is there already and the loop includes kMaxMovers itself, so 1 + 256 = 257 are
    // written, one over the cap.
    for (std::size_t i = 1; i <= LevelData::kMaxMovers; ++i) movers += R"(, {"kind": "flip", "target": 0})";
    EXPECT_FALSE(LevelData::parse(R"({"level": 1, "targetScore": 10, "bullets": 5, "spawners": [)" + one +
                                      "], \"movers\": [" + movers + "]}",
                                  "big.json", error));
    EXPECT_EQ(error, "big.json: movers: 257 entries, more than the 256 a level may have");
    std::string points = "[0, 0, 1]";
    for (int i = 0; i < 256; ++i) points += ", [0, 0, 1]";
    EXPECT_FALSE(LevelData::parse(R"({"level": 1, "targetScore": 10, "bullets": 5, "spawners": [)" + one +
                                      R"(], "hostage": {"position": [0, 0, 9], "patrol": [)" + points + "]}}",
                                  "big.json", error));
    EXPECT_EQ(error, "big.json: hostage.patrol: 257 points, more than the 256 a path may have");

    // Padding makes a good level too big: the size alone refuses it, before any parsing.
    test::TestProgram program;
    test::TempDir dir;
    const auto padded = dir.path() / "level002.json";
    // Spaces after the closing brace are legal JSON, so only the size can refuse this file. As
    // many spaces as the limit has bytes, plus the level itself, are sure to exceed it.
    std::ofstream(padded) << minimalLevel(one) << std::string(LevelData::kMaxFileBytes, ' ');
    EXPECT_FALSE(LevelData::load(padded));
    EXPECT_TRUE(Log::contains("level002.json: larger than the 1048576 bytes a level file may have"));
}

TEST(LevelFile, LoadingLogsTheFaultAndAMissingFile) {
    test::TestProgram program;
    test::TempDir dir;
    const auto bad = dir.path() / "level009.json";
    std::ofstream(bad)
        << R"({"level": 9, "targetScore": 10, "bullets": 5, "spawners": [{"type": "Cow", "position": [0, 0, 1]}]})";
    EXPECT_FALSE(LevelData::load(bad));
    EXPECT_TRUE(Log::contains("level009.json: spawners[0].type: unknown object type \"Cow\""));
    // Nothing was written under this name. A missing file gives the same empty result as a bad
    // one, so the log line is what tells them apart.
    EXPECT_FALSE(LevelData::load(dir.path() / "level010.json"));
    EXPECT_TRUE(Log::containsFragment("level010.json: cannot read the level file"));
}

TEST(LevelFile, TheShippedLevelsLoadAndMatchTheirNumbers) {
    test::TestProgram program;
    for (int level = 1; level <= content::ThemeScene::kLevelCount; ++level) {
        auto d = LevelData::load(content::AssetPaths::levelFile(level));
        ASSERT_TRUE(d) << level;
        // The number inside must match the one the file was asked for by, so a level copied to a
        // new file with its old number fails here. The next line keeps the tutorial to level 1.
        EXPECT_EQ(d->level, level);
        EXPECT_EQ(d->tutorial, level == 1);
    }
}

} // namespace

namespace {

// Appends `props` to a valid level, so the text has to bring its own leading comma. The base is
// laid out for the trigger faults below: spawner 0 is a Bottle that already triggers a drop, and
// spawner 1 is a TargetBoard, which cannot be a trigger.
std::string withProps(const std::string& props) {
    return R"({"level": 9, "targetScore": 10, "bullets": 4, "spawners": [
        {"type": "Bottle", "position": [0, 0.9, 15]}, {"type": "TargetBoard", "position": [2, 0, 18]}],
        "drops": [{"trigger": 0, "position": [0, 3, 15]}])" +
           props + "}";
}

TEST(LevelFile, PropsAreReadWithTheDefaultsOfTheirKind) {
    std::string error;
    // The sign and the lamp give no speed, the slider no span, the cones no interval and the
    // finish no width, so the checks below read those as defaults, beside given values such as
    // turn 30 and count 6.
    auto d = LevelData::parse(withProps(R"(, "props": [{"kind": "crate", "position": [9, 0, 12], "turn": 30},
        {"kind": "sign", "position": [-9, 0, 20]}, {"kind": "lamp", "position": [9, 0, 20], "span": 15},
        {"kind": "slider", "position": [-9, 0, 14]}, {"kind": "cones", "position": [8, 0, 16], "count": 6},
        {"kind": "finish", "position": [0, 0, 20]}],
        "movers": [{"kind": "timed", "target": 1, "points": [[2, 0, 18], [4, 0, 18]], "time": 8}])"),
                              "level009.json", error);
    ASSERT_TRUE(d) << error;
    ASSERT_EQ(d->props.size(), 6u);
    EXPECT_EQ(d->props[0].kind, PropData::Kind::Crate);
    EXPECT_FLOAT_EQ(d->props[0].turn, 30);
    // The unit of `speed` depends on the kind: for a sign 45 is degrees a second, but for a lamp 2
    // is seconds a swing, so a larger number there means a slower swing.
    EXPECT_FLOAT_EQ(d->props[1].speed, 45) << "degrees a second";
    EXPECT_FLOAT_EQ(d->props[2].span, 15);
    EXPECT_FLOAT_EQ(d->props[2].speed, 2) << "seconds a swing";
    EXPECT_FLOAT_EQ(d->props[3].span, 3);
    EXPECT_EQ(d->props[4].count, 6);
    EXPECT_FLOAT_EQ(d->props[4].interval, 2);
    EXPECT_FLOAT_EQ(d->props[5].width, 4);
    ASSERT_EQ(d->movers.size(), 1u);
    EXPECT_EQ(d->movers[0].kind, MoverData::Kind::Timed);
    EXPECT_FLOAT_EQ(d->movers[0].time, 8);
}

TEST(LevelFile, PropFaultsNameTheEntry) {
    // Each row is text to append and the start of the expected line. Which fields are known
    // depends on the kind: `speed` exists in PropData, yet on a crate it is refused as unknown.
    const std::pair<const char*, const char*> bad[] = {
        {R"(, "props": [{"kind": "statue", "position": [9, 0, 9]}])", "level009.json: props[0].kind: "},
        {R"(, "props": [{"kind": "crate"}])", "level009.json: props[0].position: missing field"},
        {R"(, "props": [{"kind": "crate", "position": [9, 0, 9], "speed": 2}])",
         "level009.json: props[0].speed: unknown field"},
        {R"(, "props": [{"kind": "cones", "position": [9, 0, 9], "count": 33}])",
         "level009.json: props[0].count: at most 32"},
        {R"(, "props": [{"kind": "lamp", "position": [9, 0, 9], "span": 0}])",
         "level009.json: props[0].span: must be above 0"},
        {R"(, "props": [{"kind": "windmill", "position": [9, 0, 9]}])",
         "level009.json: props[0].trigger: missing field"},
        {R"(, "props": [{"kind": "windmill", "position": [9, 0, 9], "trigger": 1}])",
         "level009.json: props[0].trigger: spawner 1 is no Bottle"},
        {R"(, "props": [{"kind": "windmill", "position": [9, 0, 9], "trigger": 0}])",
         "level009.json: props[0].trigger: spawner 0 already triggers something"},
        {R"(, "props": [])", "level009.json: props: expected a list of at least one prop"},
        {R"(, "movers": [{"kind": "timed", "target": 1, "points": [[0, 0, 0]]}])",
         "level009.json: movers[0].time: missing field"},
    };
    for (auto [props, expected] : bad) {
        std::string error;
        EXPECT_FALSE(LevelData::parse(withProps(props), "level009.json", error)) << props;
        // Searching backwards from position 0 can match only at the very start, so 0 means the
        // line begins with `expected`. What follows, such as the value quoted, is left unchecked.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

} // namespace
