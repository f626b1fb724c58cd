/*
 * Checks that a digest survives the trip through its text form, that malformed text is refused,
 * and that two digests name the parts in which they differ. The digest of a save must begin with
 * its key count and change when a value changes type.
 */
#include "game/session/StateDigest.h"

#include <gtest/gtest.h>
#include <string>

#include "game/session/UIcontrol.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TestProgram.h"

using namespace mk;

TEST(StateDigest, ReadsBackWhatItWritesAndNothingElse) {
    const StateDigest d{1, 0xffffffffffffffffull, 3, 0x10, 5, 6, 0xabcdef};
    StateDigest back;
    ASSERT_TRUE(StateDigest::parse(d.text(), back));
    EXPECT_EQ(back, d);
    const std::string good = d.text();
    // Empty text, the last field missing, an eighth field, a stray tail, and a bad first and last
    // field.
    for (const std::string& bad : {std::string(), good.substr(0, good.rfind(' ')), good + " 7", good + "x",
                                   "g" + good.substr(1), std::string("1 2 3 4 5 6 zz")}) {
        SCOPED_TRACE(bad);
        StateDigest out;
        EXPECT_FALSE(StateDigest::parse(bad, out));
    }
}

TEST(StateDigest, NamesThePartsThatDiffer) {
    test::TestProgram program;
    const StateDigest before = StateDigest::take(program.world());
    EXPECT_EQ(before.differences(StateDigest::take(program.world())), "");
    UIcontrol::Score += 10;
    const StateDigest after = StateDigest::take(program.world());
    EXPECT_EQ(after.differences(before), "score");
    StateDigest both = after;
    // Flipping a bit changes the part whatever it held.
    both.aim ^= 1;
    EXPECT_EQ(both.differences(before), "score, aim");
}

TEST(StateDigest, TheSaveCountsItsKeysAndTellsTheirKindsApart) {
    test::TestProgram program;
    PreferenceStore& prefs = program->prefs();
    prefs.deleteAll();
    EXPECT_EQ(StateDigest::ofSave(prefs).substr(0, 2), "0 ");
    prefs.setInt("Coins", 1);
    const std::string asInt = StateDigest::ofSave(prefs);
    EXPECT_EQ(asInt.substr(0, 2), "1 ");
    EXPECT_EQ(StateDigest::ofSave(prefs), asInt);
    // The count and the printed value stay the same, so the type alone must change the digest.
    prefs.setString("Coins", "1");
    EXPECT_NE(StateDigest::ofSave(prefs), asInt);
}
