// A scene plays the same from the same seed whatever the launch did before it was loaded:
// how long the menu was up, how many draws came before, what was only seen or heard.
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// What a level records of its first frames: its draws, and on which frames a physics
// step came and what time it read.
struct Witness : Behaviour {
    static inline std::vector<std::uint32_t> draws;
    static inline std::vector<std::uint64_t> stepFrames;
    static inline std::vector<double> stepOffsets;
    double loadedAt = 0;
    std::uint64_t loadedFrame = 0;
    void onCreate() override {
        loadedAt = Time::time();
        loadedFrame = Time::frameCount();
        for (int i = 0; i < 4; ++i) draws.push_back(Random::next());
    }
    void onFixedStep() override {
        stepFrames.push_back(Time::frameCount() - loadedFrame);
        stepOffsets.push_back(Time::time() - loadedAt);
    }
};

struct Trace {
    std::vector<std::uint32_t> draws;
    std::vector<std::uint64_t> stepFrames;
    std::vector<double> stepOffsets;
};

// Boots, spends `menuFrames` frames and `drawsBefore` draws on the menu (the look's draws
// too), then loads the level and plays 30 frames of it.
Trace play(int menuFrames, int drawsBefore, float dt) {
    Witness::draws.clear();
    Witness::stepFrames.clear();
    Witness::stepOffsets.clear();
    test::TestProgram program(7);
    auto& scenes = program->scenes();
    scenes.registerScene("Menu", 0, [](World& w) { w.create("Menu"); });
    scenes.registerScene("Level", 1, [](World& w) { w.create("Stage")->addComponent<Witness>(); });
    program->boot();
    for (int i = 0; i < drawsBefore; ++i) {
        Random::range(0, 10);
        Random::look().value();
    }
    program->runFrames(menuFrames, dt);
    scenes.load("Level");
    program->runFrames(31, dt);
    return {Witness::draws, Witness::stepFrames, Witness::stepOffsets};
}

} // namespace

TEST(RepeatableScene, PlaysTheSameWhateverCameBeforeIt) {
    // frames of 1/60 s against steps of 0.02 s: the phase of the step owed at the load
    // differs with the menu's length, and so would the frames the steps fall on
    struct Case {
        int menuFrames;
        int drawsBefore;
    };
    const Trace first = play(1, 0, 1.0f / 60.0f);
    ASSERT_EQ(first.draws.size(), 4u);
    ASSERT_GE(first.stepFrames.size(), 20u);
    for (const Case c : {Case{2, 0}, Case{3, 5}, Case{7, 1}, Case{250, 33}}) {
        SCOPED_TRACE(testing::Message() << c.menuFrames << " menu frames, " << c.drawsBefore << " draws");
        const Trace again = play(c.menuFrames, c.drawsBefore, 1.0f / 60.0f);
        EXPECT_EQ(again.draws, first.draws);
        EXPECT_EQ(again.stepFrames, first.stepFrames);
        ASSERT_EQ(again.stepOffsets.size(), first.stepOffsets.size());
        for (std::size_t i = 0; i < first.stepOffsets.size(); ++i)
            EXPECT_NEAR(again.stepOffsets[i], first.stepOffsets[i], 1e-9) << "step " << i;
    }
}

TEST(RepeatableScene, TheLookDrawsApartFromPlay) {
    Random::seed(3);
    const std::uint32_t a = Random::next();
    Random::seed(3);
    for (int i = 0; i < 100; ++i) Random::look().range(0.0f, 1.0f);
    EXPECT_EQ(Random::next(), a) << "the look's draws moved the play stream";
    // a restart with another key is another stream, with the same key the same one
    Random::restart(1);
    const std::uint32_t one = Random::next();
    Random::restart(2);
    EXPECT_NE(Random::next(), one);
    Random::next();
    Random::restart(1);
    EXPECT_EQ(Random::next(), one);
}
