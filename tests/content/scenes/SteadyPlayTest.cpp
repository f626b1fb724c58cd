#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "content/bots/AutoPlayer.h"
#include "content/scenes/Install.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/GenericShooter_Assault.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SlabPool.h"
#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/RectTransform.h"
#include "support/AllocationCounter.h"
#include "support/TestProgram.h"
#include "ui/pages/LevelselectionPage.h"

using namespace mk;

namespace {

// Shipped levels played to the end by the bot: no frame of play asks the heap for anything,
// the shots, bursts and drops included. Only the frame that finishes the level (it saves
// and opens the outcome page) may. Chosen for what they start in play: the first level of a
// run (the gun moved at the intro's end, the first score pop-up), bursts of pieces and their
// effects (13, 19, 26), drop controllers (19), a crowd of pieces overlapping the stage (21),
// parts hit again and again (11), and the hostage's jointed bodies walking her patrol (27).
TEST(SteadyPlay, NoFrameOfPlayAllocates) {
    // where every block goes to the heap (under the address sanitizer) only the play is checked
    const bool pooled = SlabPool::pooling();
    for (int level : {1, 11, 13, 19, 21, 26, 27}) {
        SCOPED_TRACE(level);
        test::TestProgram program;
        content::installAll(*program);
        UIcontrol::Levelselected = level;
        LevelselectionPage::CurrentLevel = level;
        program->scenes().load(UIcontrol::levelSceneName(level));
        content::AutoPlayer bot;
        constexpr float kStep = 1.0f / 60.0f;
        for (int i = 0; i < 5; ++i) { // the load's own frames: first starts and layout
            bot.tick(kStep);
            program->frame(kStep);
        }
        std::vector<std::string> allocating;
        int frames = 0;
        test::AllocationCounter::start();
        for (; frames < 4000 && !UIcontrol::Levelfinished; ++frames) {
            bot.tick(kStep);
            const long before = test::AllocationCounter::count();
            program->frame(kStep);
            const long made = test::AllocationCounter::count() - before;
            if (made > 0 && !UIcontrol::Levelfinished)
                allocating.push_back("frame " + std::to_string(frames) + ": " + std::to_string(made));
        }
        test::AllocationCounter::stop();
        EXPECT_TRUE(UIcontrol::Levelfinished) << "played " << frames << " frames";
        EXPECT_GT(bot.shotsFired(), 0);
        if (pooled) {
            EXPECT_TRUE(allocating.empty()) << ::testing::PrintToString(allocating);
        }
    }
}

// The assault rifle held down on FIRE: ten rounds a second, cases thrown, the magazine
// emptied and reloaded, the rounds striking the stage. None of those frames allocates.
TEST(SteadyPlay, EmptyingAnAssaultRifleAllocatesNothing) {
    test::TestProgram program;
    content::installAll(*program);
    playercontroller::Gunindexvalue = 7; // a magazine of 25
    UIcontrol::Levelselected = 5;
    program->scenes().load(UIcontrol::levelSceneName(5));
    constexpr float kStep = 1.0f / 60.0f;
    program->runFor(6.5f, kStep); // the intro
    ASSERT_TRUE(playercontroller::IsIntrofinished);
    GenericShooter_Assault* gun = GenericShooter_Assault::myScript.get();
    ASSERT_NE(gun, nullptr);
    GameObject* fire = program.world().find("Shootbutton");
    ASSERT_NE(fire, nullptr);
    const Vec2 at = static_cast<RectTransform*>(fire->transform())->screenRect().center();
    InputDriver::touchBegin(1, at);
    const long made = test::AllocationCounter::during([&] { program->runFor(8.0f, kStep); });
    InputDriver::touchEnd(1, at);
    EXPECT_GT(gun->shotsFired(), 25) << "past a magazine, so a reload came in between";
    if (SlabPool::pooling()) {
        EXPECT_EQ(made, 0);
    }
}

} // namespace
