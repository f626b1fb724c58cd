/*
 * Checks the drops and alerts of a level file from the text to the played level. The first two
 * tests feed LevelData::parse a small level with extra fields added, then either build it with
 * ThemeScene::fillContainer or compare the error text. The last two load levels 19 and 21 and let
 * AutoPlayer aim and shoot until the block falls or the alert shows. In those, the bot is ticked
 * before each frame, so the frame sees the input the bot has just given.
 */
#include <gtest/gtest.h>
#include <string>

#include "content/screens/AlertNotice.h"
#include "content/bots/AutoPlayer.h"
#include "content/scenes/Install.h"
#include "content/levels/LevelData.h"
#include "content/scenes/ThemeScene.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Applydamage.h"
#include "game/targets/CheckAIplayeralert.h"
#include "game/targets/Dropobjectcontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestProgram.h"

using namespace mk;
using mk::content::LevelData;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The extras go in right after the spawner list, so they have to begin with a comma. The spawners
// are numbered from 0: 0 and 2 are bottles and 1 is a watermelon, which makes 0 and 2 valid
// triggers, 1 the wrong type and 3 out of range.
std::string withExtras(const std::string& extras) {
    return R"({"level": 9, "targetScore": 30, "bullets": 6, "spawners": [
        {"type": "Bottle", "position": [-4, 0.9, 15]}, {"type": "Watermelon", "position": [0, 0.9, 16]},
        {"type": "Bottle", "position": [3, 0.9, 15]}])" +
           extras + "}";
}

const char* const kStage = R"(, "drops": [{"trigger": 0, "position": [0, 3, 16], "size": [2, 0.4, 1]}],
    "alerts": [{"position": [0, 1.5, 17], "size": [8, 3, 2]}])";

// Looks among the root objects only and compares the whole name, so asking for level 2 does not
// find LEVEL21.
GameObject* levelContainer(World& w, int level) {
    for (GameObject* go : w.roots())
        if (go->name() == "LEVEL" + std::to_string(level)) return go;
    return nullptr;
}

// A target whose Maximumshots has come down to 0 no longer counts, even if its object is still in
// the container.
int liveTargets(GameObject& container) {
    std::vector<AIBasescript*> targets;
    container.getComponentsInChildren(targets);
    int n = 0;
    for (AIBasescript* t : targets) n += t->Maximumshots > 0 ? 1 : 0;
    return n;
}

TEST(DropsAndAlerts, ALevelWithBothLoadsAndBuildsWithoutAnError) {
    test::TestProgram program;
    content::installAll(*program);
    std::string error;
    auto data = LevelData::parse(withExtras(kStage), "level009.json", error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->drops.size(), 1u);
    EXPECT_EQ(data->drops[0].size, (Vec3{2, 0.4f, 1}));
    ASSERT_EQ(data->alerts.size(), 1u);
    EXPECT_EQ(data->alerts[0].position, (Vec3{0, 1.5f, 17}));
    // This drop leaves out its size, and the check below expects 1, 0.4, 1 in its place. Trigger 2
    // is the second bottle.
    auto defaults = LevelData::parse(withExtras(R"(, "drops": [{"trigger": 2, "position": [3, 3, 15]}])"),
                                     "x.json", error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->drops[0].size, (Vec3{1, 0.4f, 1}));

    GameObject* container = nullptr;
    {
        // The scope ends with the braces, before the first frame runs, so the container is filled
        // completely within it. That is why the pointer is declared outside.
        World::ConstructionScope scope(program.world());
        container = program.world().create("LEVEL9");
        content::ThemeScene::fillContainer(*container, *data, nullptr);
    }
    program->runFrames(30, kStep);
    for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;

    Transform* drop = container->transform()->find("Drop0");
    ASSERT_NE(drop, nullptr);
    EXPECT_NE(drop->find("Spawner0"), nullptr) << "the trigger bottle hangs under the holder";
    EXPECT_NE(drop->find("Spawner0")->gameObject()->getComponentInChildren<AIBasescript>(), nullptr);
    auto* holder = drop->gameObject()->getComponent<Dropobjectcontroller>();
    ASSERT_NE(holder, nullptr);
    // The builder has to give the holder exactly one body, the block. After the 30 frames, half a
    // second, it must still be kinematic and at the height of 3 that the file gives it.
    ASSERT_EQ(holder->Allrigidbodies.size(), 1u);
    Rigidbody* block = holder->Allrigidbodies[0].get();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->isKinematic());
    EXPECT_NEAR(block->transform()->position().y, 3, 1e-3) << "held where it hangs";
    EXPECT_EQ(block->getComponent<Applydamage>()->_currentDamagereftype, Damagereftype::AIplayertype);

    Transform* zone = container->transform()->find("Alertzone0");
    ASSERT_NE(zone, nullptr);
    EXPECT_NE(zone->gameObject()->getComponent<CheckAIplayeralert>(), nullptr);
    EXPECT_TRUE(zone->gameObject()->getComponent<Collider>()->isTrigger());
    EXPECT_EQ(zone->gameObject()->layer(), 2) << "shots pass through it";
    EXPECT_NE(container->getComponent<content::AlertNotice>(), nullptr);
}

TEST(DropsAndAlerts, FaultyEntriesAreErrorsNamingTheEntry) {
    std::string drops;
    // The loop runs up to and including kMaxDrops, which makes one entry too many: 257 for a limit
    // of 256. All of them use trigger 0, yet the error expected below is the count, so the limit
    // has to be reported before the repeated trigger.
    for (std::size_t i = 0; i <= LevelData::kMaxDrops; ++i)
        drops += std::string(i ? "," : "") + R"({"trigger": 0, "position": [0, 3, 16]})";
    // Each pair holds the extra fields and the start of the error they must give. An index in a
    // message is the place in its own list, so a repeated trigger is reported at drops[1], the
    // second user of the spawner.
    const std::pair<std::string, const char*> bad[] = {
        {R"(, "drops": {"trigger": 0})", "level009.json: drops: expected a list of at least one drop"},
        {R"(, "drops": [])", "level009.json: drops: expected a list of at least one drop"},
        {R"(, "drops": [{"position": [0, 3, 16]}])", "level009.json: drops[0].trigger: missing field"},
        {R"(, "drops": [{"trigger": 3, "position": [0, 3, 16]}])",
         "level009.json: drops[0].trigger: there is no spawner 3"},
        {R"(, "drops": [{"trigger": -1, "position": [0, 3, 16]}])",
         "level009.json: drops[0].trigger: must be at least 0, got -1"},
        {R"(, "drops": [{"trigger": 1, "position": [0, 3, 16]}])",
         "level009.json: drops[0].trigger: spawner 1 is no Bottle"},
        {R"(, "drops": [{"trigger": 0, "position": [0, 3, 16]}, {"trigger": 0, "position": [1, 3, 16]}])",
         "level009.json: drops[1].trigger: spawner 0 already triggers a drop"},
        {R"(, "drops": [{"trigger": 0, "position": [0, 3]}])",
         "level009.json: drops[0].position: expected [x, y, z]"},
        {R"(, "drops": [{"trigger": 0, "position": [0, 3, 16], "size": [1, 0, 1]}])",
         "level009.json: drops[0].size: every side must be above 0, got [1,0,1]"},
        {R"(, "drops": [{"trigger": 0, "position": [0, 3, 1e9]}])",
         "level009.json: drops[0].position[2]: out of range, got 1000000000.0"},
        {R"(, "drops": [{"trigger": 0, "position": [0, 3, 16], "weight": 5}])",
         "level009.json: drops[0].weight: unknown field"},
        {R"(, "drops": [)" + drops + "]",
         "level009.json: drops: 257 entries, more than the 256 a level may have"},
        {R"(, "alerts": [{"position": [0, 1, 17]}])", "level009.json: alerts[0].size: missing field"},
        {R"(, "alerts": [{"position": [0, 1, 17], "size": [2, -1, 2]}])",
         "level009.json: alerts[0].size: every side must be above 0"},
        {R"(, "alerts": [{"position": [0, 1, 17], "size": [2, 1, 2], "message": "x"}])",
         "level009.json: alerts[0].message: unknown field"},
        {R"(, "alerts": [7])", "level009.json: alerts[0]: expected an object, got 7"},
        {R"(, "alerts": [{"position": [0, 1, 17], "size": [1, 1, 1], "size": [2, 2, 2]}])",
         "level009.json: alerts[0].size: duplicate field"},
    };
    for (const auto& [extras, expected] : bad) {
        std::string error;
        // The extras are cut to 80 characters because the entry with 257 drops would flood the
        // failure message.
        EXPECT_FALSE(LevelData::parse(withExtras(extras), "level009.json", error)) << extras.substr(0, 80);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. A message may go on after the expected text, as the alert size error may
        // with the values it got.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

// Level 19 as the bot plays it by touch: its first shot bursts the bottle that holds the
// block, the block falls on the melons below and breaks them for the player's score.
TEST(DropsAndAlerts, InLevel19TheBlockFallsOnTheMelonsWhenItsBottleIsShot) {
    test::TestProgram program;
    content::installAll(*program);
    UIcontrol::Levelselected = 19;
    program->scenes().load(UIcontrol::levelSceneName(19));
    program->frame(kStep);
    GameObject* level = levelContainer(program.world(), 19);
    ASSERT_NE(level, nullptr);
    auto* holder = level->getComponentInChildren<Dropobjectcontroller>();
    ASSERT_NE(holder, nullptr);
    // The at call throws on an empty list, so a holder without a block fails the test here instead
    // of reading past the end.
    Rigidbody* block = holder->Allrigidbodies.at(0).get();
    ASSERT_NE(block, nullptr);
    // Height and live targets are taken before the bot plays, since the checks at the end measure
    // the change against them.
    const float hanging = block->transform()->position().y;
    const int before = liveTargets(*level);
    ASSERT_EQ(before, 4);

    content::AutoPlayer bot;
    float t = 0;
    for (; t < 30 && bot.shotsFired() == 0; t += kStep) {
        bot.tick(kStep);
        program->frame(kStep);
        // This also runs in the frame that fires the shot. The block must still hang then, because
        // the bullet has not yet reached the bottle.
        EXPECT_TRUE(block->isKinematic()) << "held until the bottle bursts";
        if (!block->isKinematic()) break;
    }
    ASSERT_EQ(bot.shotsFired(), 1);
    // the bullet flies, the bottle bursts, the block falls
    for (float wait = 0; wait < 4; wait += kStep) program->frame(kStep);
    EXPECT_FALSE(block->isKinematic());
    EXPECT_LT(block->transform()->position().y, hanging - 1.5f);
    // Of the four targets at the start at most one may be left: 4 - 3 = 1.
    EXPECT_LE(liveTargets(*level), before - 3) << "the bottle and at least two melons under the block";
    EXPECT_GE(UIcontrol::Score, 30) << "the melons pay the player";
    for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// Level 21 as the bot plays it: glass from the front row flies into the zone behind it and the
// alert message shows, then goes again.
TEST(DropsAndAlerts, InLevel21GlassInTheZoneShowsTheAlert) {
    test::TestProgram program;
    content::installAll(*program);
    UIcontrol::Levelselected = 21;
    program->scenes().load(UIcontrol::levelSceneName(21));
    program->frame(kStep);
    GameObject* level = levelContainer(program.world(), 21);
    ASSERT_NE(level, nullptr);
    auto* notice = level->getComponent<content::AlertNotice>();
    ASSERT_NE(notice, nullptr);
    UIcontrol* ui = UIcontrol::Obj.get();
    ASSERT_NE(ui, nullptr);
    GameObject* message = ui->Chopperalertmessageobj.get();
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->activeSelf()) << "hidden at the start";

    content::AutoPlayer bot;
    bool shown = false;
    for (float t = 0; t < 60 && !shown; t += kStep) {
        bot.tick(kStep);
        program->frame(kStep);
        shown = message->activeSelf();
        // Reads as an implication: if the message is visible, the notice must have counted at
        // least one alert. While it is hidden the check passes whatever the count is.
        EXPECT_TRUE(!shown || notice->raised() > 0) << "shown only when raised";
    }
    ASSERT_TRUE(shown) << "after " << bot.shotsFired() << " shots";
    // The bot is not ticked after this, so the wait below runs without new input from it.
    bot.letGo();
    // Allows the notice its display time plus 1.5 s, and stops early once the message is hidden.
    for (float t = 0; t < content::AlertNotice::kShowSeconds + 1.5f && message->activeSelf(); t += kStep)
        program->frame(kStep);
    EXPECT_FALSE(message->activeSelf()) << "the alert passes";
}

} // namespace
