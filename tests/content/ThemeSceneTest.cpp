/*
 * Loads the theme scene as the game does and checks the levels it builds from their files. The
 * first test goes through each staged level with a new program, compares the running scene with
 * the file's data and works out whether the level can be won. The second points the asset folder
 * at damaged files and expects an empty level with clear log lines. In both, the content is
 * installed and the level selected before the scene is loaded, because the load depends on them.
 */
#include "content/ThemeScene.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include "content/AssetPaths.h"
#include "content/Install.h"
#include "content/LevelData.h"
#include "game/session/LevelTarget.h"
#include "game/session/Levelshandler.h"
#include "game/session/Tutorialscript.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Bullethitscript.h"
#include "game/weapons/genericShooter.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ClipState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// Finds the one active level container. Null covers three cases alike: no handler in the world, no
// active container, or several, so a caller checking for non-null also checks that the level is
// alone.
GameObject* shownContainer(World& w) {
    auto* handler = w.findComponent<Levelshandler>();
    if (!handler) return nullptr;
    GameObject* shown = nullptr;
    for (auto& c : handler->Alllevelscontainer)
        if (c->activeSelf()) {
            if (shown) return nullptr; // more than one: wrong
            shown = c.get();
        }
    return shown;
}

// Every staged level comes up alone with its file's budget and one target per spawner, and
// its targets together are worth the target score, so it can be won.
TEST(ThemeScene, EachStagedLevelComesUpAloneAndCanBeWon) {
    for (int level : content::ThemeScene::levels()) {
        SCOPED_TRACE(level);
        test::TestProgram program;
        content::installAll(*program);
        UIcontrol::Levelselected = level;
        program->scenes().load(content::ThemeScene::kName);
        // Gives the scene one frame to start up before it is examined.
        program->frame(0.02f);
        // Read separately from the scene, to serve as the expected values below.
        auto data = content::LevelData::load(content::AssetPaths::levelFile(level));
        ASSERT_TRUE(data);

        GameObject* shown = shownContainer(program.world());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name(), "LEVEL" + std::to_string(level));
        ASSERT_TRUE(LevelTarget::instance);
        EXPECT_EQ(LevelTarget::instance->gameObject(), shown);
        EXPECT_EQ(UIcontrol::targetScore, data->targetScore);
        EXPECT_EQ(LevelTarget::instance->NumberOfBullets, data->bullets);
        // The tutorial object must exist exactly when the file asks for it, so a stray one in
        // another level fails as well.
        EXPECT_EQ(Tutorialscript::Obj.get() != nullptr, data->tutorial);

        std::vector<AIBasescript*> targets;
        shown->getComponentsInChildren(targets);
        EXPECT_EQ(targets.size(), data->spawners.size());
        // Adds up the best single hit on each target. With parts worth 5 and 10 on one target and
        // 20 on another, this gives 10 + 20 = 30, which must be no less than the target score.
        int best = 0;
        for (AIBasescript* t : targets) {
            std::vector<Bullethitscript*> parts;
            t->gameObject()->getComponentsInChildren(parts);
            int top = 0;
            for (Bullethitscript* p : parts) top = std::max(top, p->Scoretoassign);
            best += top;
        }
        EXPECT_GE(best, data->targetScore) << "one best shot per target must reach the target";
        // That sum takes one shot per target, so there must be at least as many bullets as
        // targets.
        EXPECT_LE(static_cast<int>(targets.size()), data->bullets);

        // the rifle's clips must end before the 1.05 s it takes to be ready
        auto* rifle = program.world().findComponent<genericShooter>();
        ASSERT_NE(rifle, nullptr);
        auto* clips = rifle->getComponent<ClipPlayer>();
        ASSERT_NE(clips, nullptr);
        for (const char* name : {"Ready", "Fire", "Reload", "Gun1_Idle"}) {
            const ClipState* clip = clips->state(name);
            ASSERT_NE(clip, nullptr) << name;
            EXPECT_LT(clip->length(), genericShooter::kReadyTime) << name;
            // A looping clip would never end, whatever its length, so the length check alone is
            // not enough.
            EXPECT_FALSE(clip->clip().loop()) << name;
        }
        // Catches faults that were logged during the load or the first frame but left the checked
        // values intact.
        for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

// A broken or missing level file leaves that level empty, says which file and why, and the
// scene still runs.
TEST(ThemeScene, ABrokenLevelFileLeavesTheLevelEmptyAndSaysWhy) {
    test::TestProgram program;
    test::TempDir assets;
    std::filesystem::create_directories(assets.path() / "levels");
    // Three kinds of fault are set up: level 1 lacks a position, level 5's file says it is for
    // level 7, and other levels, 7 among them, have no file.
    std::ofstream(assets.path() / "levels" / "level001.json")
        << R"({"level": 1, "targetScore": 10, "bullets": 5, "spawners": [{"type": "Bottle"}]})";
    std::ofstream(assets.path() / "levels" / "level005.json")
        << R"({"level": 7, "targetScore": 10, "bullets": 5, "spawners": [{"type": "Bottle", "position": [0, 0, 9]}]})";
    // Must be set before the load, which looks for the level files in this folder. It belongs to
    // the whole process, so it is removed right after, or later tests would read from here too.
    ASSERT_EQ(setenv("MK_ASSETS_DIR", assets.path().c_str(), 1), 0);
    content::installAll(*program);
    UIcontrol::Levelselected = 1;
    program->scenes().load(content::ThemeScene::kName); // built at once, outside a frame
    unsetenv("MK_ASSETS_DIR");
    // Runs 50 frames, to show that the scene keeps going with an empty level.
    program->runFor(1.0f, 0.02f);

    EXPECT_TRUE(Log::contains("level001.json: spawners[0].position: missing field"));
    EXPECT_TRUE(Log::contains("THEME1: level 1 is left without targets"));
    EXPECT_TRUE(Log::contains("THEME1: the file of level 5 is for level 7"));
    EXPECT_TRUE(Log::containsFragment("level007.json: cannot read the level file"));
    GameObject* shown = shownContainer(program.world());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), "LEVEL1");
    // The selected level's container is still shown, only without children.
    EXPECT_EQ(shown->transform()->childCount(), 0);
    EXPECT_FALSE(LevelTarget::instance);
    EXPECT_NE(program.world().find("MainPlayer"), nullptr) << "the rest of the scene is there";
}

} // namespace
