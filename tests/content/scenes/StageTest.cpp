/*
 * Follows the hostage and movers of a level file from text to play. Text goes through
 * LevelData::parse, which gives either the data or an empty result with a message in error; the
 * first two tests stop there and check defaults and messages. The last one passes parsed data to
 * ThemeScene::fillContainer, runs frames so that the built components start, and then watches them
 * move and stop. Its steps build on each other: the board's link to its mover is checked first,
 * and the stop after a hit comes last because it ends the motion.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "content/look/AssetPaths.h"
#include "content/scenes/Install.h"
#include "content/levels/LevelData.h"
#include "content/scenes/ThemeScene.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Bullethitscript.h"
#include "game/targets/CreateGirlCharacter.h"
#include "game/targets/GirlCharacterControl.h"
#include "game/targets/MoveTarget.h"
#include "game/targets/MoveobjectPath.h"
#include "game/targets/Pendulumscript.h"
#include "game/targets/Randomvisible.h"
#include "game/targets/Rotateobj.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/TestProgram.h"

using namespace mk;
using mk::content::LevelData;
using mk::content::MoverData;

namespace {

// Wraps a fragment in an otherwise valid level, so that a fault can only come from the fragment.
// The fragment must start with a comma, as it follows the spawner list; an empty one gives a plain
// level. There are two spawners, the board at index 0 and the bottle at 1, so 2 is the first
// target out of range.
std::string withStage(const std::string& stage) {
    return R"({"level": 7, "targetScore": 40, "bullets": 10, "spawners": [
        {"type": "TargetBoard", "position": [-2, 0, 16]}, {"type": "Bottle", "position": [2, 0.9, 15]}])" +
           stage + "}";
}

TEST(StageFile, HostageAndMoversAreReadWithTheirDefaults) {
    std::string error;
    auto d =
        LevelData::parse(withStage(R"(, "hostage": {"position": [0, 0, 12], "animation": "sit", "lives": 2,
        "patrol": [[0, 0, 12], [1, 0, 12]]},
      "movers": [{"kind": "path", "target": 0, "points": [[-3, 0, 16], [-1, 0, 16]], "mode": "teleport"},
                 {"kind": "slide", "target": 1, "axis": "x", "from": -1, "to": 1, "middle": 0, "wait": 1},
                 {"kind": "spin", "target": 1, "degreesPerStep": [0, 2, 0]},
                 {"kind": "pendulum", "target": 0}, {"kind": "flip", "target": 1}])"),
                         "level007.json", error);
    ASSERT_TRUE(d) << error;
    ASSERT_TRUE(d->hostage);
    EXPECT_EQ(d->hostage->position, (Vec3{0, 0, 12}));
    EXPECT_EQ(d->hostage->rotation, (Vec3{0, 180, 0})) << "facing the player unless told";
    // The text names no character, so this is the default, as is the rotation above.
    EXPECT_EQ(d->hostage->character, 1);
    EXPECT_EQ(d->hostage->animation, "sit");
    EXPECT_EQ(d->hostage->lives, 2);
    EXPECT_EQ(d->hostage->patrol.size(), 2u);
    ASSERT_EQ(d->movers.size(), 5u);
    EXPECT_EQ(d->movers[0].kind, MoverData::Kind::Path);
    EXPECT_EQ(d->movers[0].mode, MoverData::Mode::Teleport);
    // The entry does not mention passOver. It gives a middle, and a middle of 0 must count as
    // given.
    EXPECT_TRUE(d->movers[1].passOver);
    EXPECT_FLOAT_EQ(d->movers[1].wait, 1);
    // The slide sets its wait but not its time, so 2 is the default; the pendulum's angle below is
    // likewise filled in by the parser.
    EXPECT_FLOAT_EQ(d->movers[1].time, 2);
    EXPECT_EQ(d->movers[2].spin, (Vec3{0, 2, 0}));
    EXPECT_FLOAT_EQ(d->movers[3].maxAngle, 0.2f);

    // Without the two optional parts the level still parses, with no hostage and an empty list of
    // movers.
    auto plain = LevelData::parse(withStage(""), "level007.json", error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->hostage);
    EXPECT_TRUE(plain->movers.empty());
}

TEST(StageFile, FaultsNameTheEntry) {
    // Each pair holds a fragment with one fault and the start of the message it must cause. Where
    // the expected text ends after the field's name, only the place of the fault is fixed and the
    // rest of the wording is free. Misspelled keys such as lifes and sped must be refused, not
    // skipped, or a level would quietly run on defaults.
    const std::pair<const char*, const char*> bad[] = {
        {R"(, "hostage": {"animation": "idle"})", "level007.json: hostage.position: missing field"},
        {R"(, "hostage": {"position": [0, 0, 9], "animation": "dance"})",
         "level007.json: hostage.animation: "},
        {R"(, "hostage": {"position": [0, 0, 9], "patrol": [[1, 0, 9]]})", "level007.json: hostage.patrol: "},
        {R"(, "hostage": {"position": [0, 0, 9], "lifes": 2})",
         "level007.json: hostage.lifes: unknown field"},
        {R"(, "movers": [{"kind": "path", "target": 2, "points": [[0, 0, 0]]}])",
         "level007.json: movers[0].target: there is no spawner 2"},
        {R"(, "movers": [{"kind": "teleport", "target": 0}])", "level007.json: movers[0].kind: "},
        {R"(, "movers": [{"kind": "path", "target": 0, "points": []}])", "level007.json: movers[0].points: "},
        {R"(, "movers": [{"kind": "slide", "target": 0, "axis": "y", "from": 0, "to": 1, "middle": 0.5}])",
         "level007.json: movers[0].middle: a pass over a middle is along x only"},
        {R"(, "movers": [{"kind": "slide", "target": 0, "axis": "x", "from": 0, "to": 1, "time": 0}])",
         "level007.json: movers[0].time: must be above 0"},
        {R"(, "movers": [{"kind": "flip", "target": 0, "speed": 2, "sped": 1}])",
         "level007.json: movers[0].sped: unknown field"},
        {R"(, "movers": {"kind": "flip"})", "level007.json: movers: expected a list"},
    };
    for (auto [stage, expected] : bad) {
        // A new string for every case, so a message left by the one before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(LevelData::parse(withStage(stage), "level007.json", error)) << stage;
        // rfind from position 0 returns 0 only if the message begins with the expected text.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

// The example stage of assets/levels/examples/hostage.json (the screenshot's) built by the
// level scene's own container builder.
TEST(StageFile, TheLevelContainerGetsItsHostageAndItsMovingTargets) {
    test::TestProgram program;
    content::installAll(*program);
    std::ifstream in(content::AssetPaths::root() / "levels/examples/hostage.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // The name given here heads any message from the parser, which is then printed if the example
    // does not parse.
    auto data = LevelData::parse(text.str(), "hostage.json", error);
    ASSERT_TRUE(data) << error;
    GameObject* container = nullptr;
    {
        // The container and all it holds are made within this scope, and the scope closes before
        // the first frame runs.
        World::ConstructionScope scope(program.world());
        container = program.world().create("LEVEL7");
        content::ThemeScene::fillContainer(*container, *data, nullptr);
    }
    program->runFrames(2, 0.02f);
    GirlCharacterControl* girl = GirlCharacterControl::instance.get();
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->transform()->parent(), container->transform());
    EXPECT_TRUE(girl->isMove);
    EXPECT_EQ(girl->points.size(), 3u);

    // The mover sits on the spawner while the target is an object below it, so moving the spawner
    // carries the board along.
    Transform* s0 = container->transform()->find("Spawner0");
    auto* path = s0->gameObject()->getComponent<Moveobject>();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(s0->gameObject()->getComponent<AIBasescript>(), nullptr) << "the spawner is no target itself";
    AIBasescript* board = s0->gameObject()->getComponentInChildren<AIBasescript>();
    ASSERT_NE(board, nullptr);
    // The list is searched for this very mover by address, since a mover of the same class on
    // another spawner would not do. The stop at the end of the test concerns the same pair.
    EXPECT_NE(std::find_if(board->Allbehaviourscripts.begin(), board->Allbehaviourscripts.end(),
                           [&](const Ref<Behaviour>& b) { return b.get() == path; }),
              board->Allbehaviourscripts.end())
        << "the board collects its mover";
    // The start is read after the first two frames, so the distance covers only the second that
    // follows. At 0.8 units a second a frame moves 0.016, so the tolerance of 0.05 allows about
    // three frames of difference.
    const float x = s0->position().x;
    program->runFor(1, 0.02f);
    EXPECT_NEAR(s0->position().x, x + 0.8f, 0.05f) << "0.8 units a second along its path";

    // For the other three spawners only the presence of the right component is checked; motion is
    // measured on the path alone.
    EXPECT_NE(container->transform()->find("Spawner1")->gameObject()->getComponent<MoveTarget>(), nullptr);
    EXPECT_NE(container->transform()->find("Spawner2")->gameObject()->getComponent<Randomvisible>(), nullptr);
    EXPECT_NE(container->transform()->find("Spawner3")->gameObject()->getComponent<Pendulumscript>(),
              nullptr);

    // destroyed, the board stops with its mover
    Bullethitscript* face = board->gameObject()->getComponentInChildren<Bullethitscript>();
    // The damage is applied directly, without a shot. The position is read straight after, with no
    // frame in between, so the mover has to be stopped by the hit itself: one more step of 0.016
    // would already break the comparison at the end.
    face->Applydamage(true);
    const Vec3 stopped = s0->position();
    program->runFor(1, 0.02f);
    EXPECT_EQ(s0->position(), stopped);
}

} // namespace
