#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "content/AutoPlayer.h"
#include "content/Install.h"
#include "game/session/UIcontrol.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SlabPool.h"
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
// and parts hit again and again (11).
TEST(SteadyPlay, NoFrameOfPlayAllocates) {
    if (!SlabPool::pooling()) GTEST_SKIP() << "every block goes to the heap in this build";
    for (int level : {1, 11, 13, 19, 21, 26}) {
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
        EXPECT_TRUE(allocating.empty()) << ::testing::PrintToString(allocating);
    }
}

} // namespace
