/*
 * Loads the theme scenes in a test program and checks the level container each one leaves in the
 * world. The first test starts a new program for each level number, compares what was built with
 * the parsed level file, then counts greedily how many bullets the target score takes. The second
 * points the asset folder at faulty files and looks for the reasons in the log. Both tests hand
 * the level over through the static UIcontrol::Levelselected, which has to be set before the scene
 * loads.
 */
#include "content/scenes/ThemeScene.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include "content/look/AssetPaths.h"
#include "content/scenes/Install.h"
#include "content/levels/LevelData.h"
#include "game/session/LevelTarget.h"
#include "game/session/Levelshandler.h"
#include "game/session/Tutorialscript.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Bullethitscript.h"
#include "game/targets/CreateBaloon.h"
#include "game/weapons/genericShooter.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ClipState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// Null stands for three cases: no handler in the world, no active container, or two and more
// active ones. One ASSERT_NE in the caller therefore proves that exactly one level is up.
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

// Every level comes up alone in its scene, built without a logged error, with its file's
// budget and one target per spawner and drone; its hits together are worth the target score
// and reach it within the bullets, so it can be won.
TEST(ThemeScene, EachStagedLevelComesUpAloneAndCanBeWon) {
    for (int level = 1; level <= content::ThemeScene::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        test::TestProgram program;
        content::installAll(*program);
        UIcontrol::Levelselected = level;
        const std::string scene = UIcontrol::levelSceneName(level);
        program->scenes().load(scene);
        // A scene stages twenty levels. The count of exactly 1 below fails both when the level is
        // missing from its scene and when it is listed twice.
        const auto staged = content::ThemeScene::levelsOf(scene);
        EXPECT_EQ(staged.size(), 20u);
        EXPECT_EQ(std::count(staged.begin(), staged.end(), level), 1);
        program->frame(0.02f);
        auto data = content::LevelData::load(content::AssetPaths::levelFile(level));
        ASSERT_TRUE(data);

        GameObject* shown = shownContainer(program.world());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name(), "LEVEL" + std::to_string(level));
        ASSERT_TRUE(LevelTarget::instance);
        EXPECT_EQ(LevelTarget::instance->gameObject(), shown);
        EXPECT_EQ(UIcontrol::targetScore, data->targetScore);
        EXPECT_EQ(LevelTarget::instance->NumberOfBullets, data->bullets);
        EXPECT_EQ(Tutorialscript::Obj.get() != nullptr, data->tutorial);

        std::vector<AIBasescript*> targets;
        shown->getComponentsInChildren(targets);
        EXPECT_EQ(targets.size(), data->spawners.size() + data->drones.size());
        // every hit the level offers, at the best part of its target
        std::vector<int> hits;
        for (AIBasescript* t : targets) {
            std::vector<Bullethitscript*> parts;
            t->gameObject()->getComponentsInChildren(parts);
            int top = 0;
            for (Bullethitscript* p : parts) top = std::max(top, p->Scoretoassign);
            // A target counts once for each shot it takes: Maximumshots 3 with parts worth 5 and
            // 10 adds three hits of 10. The max with 1 gives every target at least one hit, and
            // keeps a negative count from turning into a huge one in the cast.
            hits.insert(hits.end(), static_cast<std::size_t>(std::max(1, t->Maximumshots)), top);
        }
        std::vector<CreateBaloon*> balloons;
        shown->getComponentsInChildren(balloons);
        EXPECT_EQ(balloons.size(), data->balloonSpawners.size());
        hits.insert(hits.end(), balloons.size(), 5);
        // Sorting through the reverse iterators puts the largest hit first, so the loop below
        // finds the fewest shots. With hits 10, 10, 5, 5 and a target of 25 the score goes 10, 20,
        // 25 and shots ends at 3.
        std::sort(hits.rbegin(), hits.rend());
        int score = 0, shots = 0;
        for (int h : hits) {
            if (score >= data->targetScore) break;
            score += h;
            ++shots;
        }
        EXPECT_GE(score, data->targetScore) << "the level's hits must reach the target";
        EXPECT_LE(shots, data->bullets) << "the target must be reachable within the bullets";

        // the rifle's clips must end before the 1.05 s it takes to be ready
        auto* rifle = program.world().findComponent<genericShooter>();
        ASSERT_NE(rifle, nullptr);
        auto* clips = rifle->getComponent<ClipPlayer>();
        ASSERT_NE(clips, nullptr);
        for (const char* name : {"Ready", "Fire", "Reload", "Gun1_Idle"}) {
            const ClipState* clip = clips->state(name);
            ASSERT_NE(clip, nullptr) << name;
            EXPECT_LT(clip->length(), genericShooter::kReadyTime) << name;
            EXPECT_FALSE(clip->clip().loop()) << name;
        }
        for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

// A broken or missing level file leaves that level empty, says which file and why, and the
// scene still runs.
TEST(ThemeScene, ABrokenLevelFileLeavesTheLevelEmptyAndSaysWhy) {
    test::TestProgram program;
    test::TempDir assets;
    std::filesystem::create_directories(assets.path() / "levels");
    // The stream is a temporary, so the file is closed at the end of the statement and complete
    // before the scene reads it. Its spawner has no position.
    std::ofstream(assets.path() / "levels" / "level001.json")
        << R"({"level": 1, "targetScore": 10, "bullets": 5, "spawners": [{"type": "Bottle"}]})";
    // This file has every field it needs but says level 7 under the name of level 5, so only the
    // check of the number can catch it.
    std::ofstream(assets.path() / "levels" / "level005.json")
        << R"({"level": 7, "targetScore": 10, "bullets": 5, "spawners": [{"type": "Bottle", "position": [0, 0, 9]}]})";
    ASSERT_EQ(setenv("MK_ASSETS_DIR", assets.path().c_str(), 1), 0);
    content::installAll(*program);
    UIcontrol::Levelselected = 1;
    program->scenes().load(content::ThemeScene::kName); // built at once, outside a frame
    // The variable belongs to the whole process. It is cleared as soon as the load has read the
    // files, before any check below can end the test and leave it set for later tests.
    unsetenv("MK_ASSETS_DIR");
    program->runFor(1.0f, 0.02f);

    EXPECT_TRUE(Log::contains("level001.json: spawners[0].position: missing field"));
    EXPECT_TRUE(Log::contains("THEME1: level 1 is left without targets"));
    EXPECT_TRUE(Log::contains("THEME1: the file of level 5 is for level 7"));
    EXPECT_TRUE(Log::containsFragment("level007.json: cannot read the level file"));
    GameObject* shown = shownContainer(program.world());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), "LEVEL1");
    EXPECT_EQ(shown->transform()->childCount(), 0);
    EXPECT_FALSE(LevelTarget::instance);
    EXPECT_NE(program.world().find("MainPlayer"), nullptr) << "the rest of the scene is there";
}

} // namespace
