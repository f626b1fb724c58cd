#include <gtest/gtest.h>
#include <string>

#include "content/bots/AutoPlayer.h"
#include "content/scenes/Install.h"
#include "game/session/UIcontrol.h"
#include "game/targets/GirlCharacterControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "support/TestProgram.h"
#include "ui/pages/Page.h"

using namespace mk;

namespace {

// The bot plays shipped levels that make it wait and lead: the hostage standing among the
// bottles (14), walking among the boards (27) and round dummies (45), boards on paths (15),
// flip-up boards (16) and swinging pots (18). Each must complete, the hostage never hit.
TEST(Bot, CompletesTheLevelsWithTheHostageAndMoversAndNeverHitsHer) {
    for (int level : {14, 15, 16, 18, 27, 45}) {
        const bool hostage = level == 14 || level == 27 || level == 45;
        SCOPED_TRACE(level);
        test::TestProgram program;
        content::installAll(*program);
        UIcontrol::Levelselected = level;
        program->scenes().load(UIcontrol::levelSceneName(level));
        content::AutoPlayer bot;
        bool complete = false, failed = false;
        constexpr float kStep = 1.0f / 60.0f;
        for (float t = 0; t < 150 && !complete && !failed; t += kStep) {
            bot.tick(kStep);
            program->frame(kStep);
            UIcontrol* ui = UIcontrol::Obj.get();
            complete =
                ui && ui->_levelcompletepage && ui->_levelcompletepage->gameObject()->activeInHierarchy();
            failed = ui && ui->_levelfailpage && ui->_levelfailpage->gameObject()->activeInHierarchy();
        }
        EXPECT_TRUE(complete) << "score " << UIcontrol::Score << " of " << UIcontrol::targetScore << " after "
                              << bot.shotsFired() << " shots";
        EXPECT_FALSE(Log::contains("hit the girl"));
        GirlCharacterControl* girl = GirlCharacterControl::instance.get();
        if (!hostage) continue;
        ASSERT_NE(girl, nullptr) << "the level has its hostage";
        EXPECT_FALSE(girl->isdie);
    }
}

} // namespace
