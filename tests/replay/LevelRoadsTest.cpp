#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "content/bots/CampaignBot.h"
#include "content/scenes/Install.h"
#include "game/session/StateDigest.h"
#include "game/session/UIcontrol.h"
#include "platform/core/Screen.h"
#include "platform/services/Settings.h"
#include "support/TestProgram.h"

namespace mk {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;

// What a level came to, and its state once a second from the frame its scene came in. The
// coins are left out of the fingerprint: the purse holds what the levels before earned (the
// line says what this one did).
struct LevelPlay {
    std::string line;
    std::vector<std::string> seconds;
};

LevelPlay playAfter(const std::vector<int>& road, int level) {
    test::TestProgram program;
    // no interstitial: a card over a level's start holds its clock while its first frames run
    Settings::set("ads", "never");
    Screen::setSize(1280, 720);
    content::installAll(*program);
    program->boot();
    content::CampaignBot::Plan plan;
    plan.levels = road;
    plan.levels.push_back(level);
    plan.secondsPerLevel = 120;
    content::CampaignBot bot(plan);
    LevelPlay out;
    const std::string scene = UIcontrol::levelSceneName(level);
    int frames = 0;
    int loadedAfterRoad = -1; // the scene the level came in with, once the road is behind
    for (float t = 0; !bot.done() && t < 600; t += kDt) {
        bot.tick(kDt);
        const int before = program.world().currentSceneId();
        program->frame(kDt);
        if (bot.reports().size() != road.size()) continue;
        if (loadedAfterRoad < 0 && program.world().currentSceneId() != before &&
            program->scenes().activeName() == scene)
            loadedAfterRoad = program.world().currentSceneId();
        if (loadedAfterRoad < 0 || program.world().currentSceneId() != loadedAfterRoad) continue;
        if (frames++ % kFramesPerSecond != 0) continue;
        StateDigest d = StateDigest::take(program.world());
        d.coins = 0;
        out.seconds.push_back(std::to_string(frames / kFramesPerSecond) + ": " + d.text());
    }
    EXPECT_EQ(bot.reports().size(), road.size() + 1) << "every level of the road was played";
    if (bot.reports().size() == road.size() + 1) out.line = bot.reports().back().line();
    return out;
}

void expectSamePlay(const LevelPlay& a, const LevelPlay& b) {
    ASSERT_FALSE(a.seconds.empty());
    for (std::size_t i = 0; i < std::min(a.seconds.size(), b.seconds.size()); ++i)
        ASSERT_EQ(a.seconds[i], b.seconds[i]) << "the first second that differs";
    EXPECT_EQ(a.seconds.size(), b.seconds.size());
    EXPECT_EQ(a.line, b.line);
}

// The menu's direct pick, the next button of the level before, and the upgrade page after a
// level further back: three roads into level 49, whose drop falls on its row of targets.
TEST(LevelRoads, ALevelPlaysTheSameWhateverLevelCameBefore) {
    const LevelPlay alone = playAfter({}, 49);
    ASSERT_NE(alone.line.find("complete"), std::string::npos) << alone.line;
    expectSamePlay(playAfter({48}, 49), alone);
    expectSamePlay(playAfter({47}, 49), alone);
}

} // namespace
} // namespace mk
