/*
 * Counts heap allocations while tweens run and, in the second test, also while they start and
 * finish. Both tests warm up before AllocationCounter::start, so one-time growth falls outside the
 * measured window. The probe's callback counts then show that the tweens really worked during the
 * run, since an idle scene would allocate nothing either.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/SlabPool.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "support/AllocationCounter.h"
#include "support/TestProgram.h"
#include "tween/TweenProbe.h"

using namespace mk;

namespace {

TEST(TweenSteadyState, RunningTweensOfEveryKindAllocateNothingPerFrame) {
    test::TestProgram program;
    World& w = program.world();
    GameObject* go = w.create("busy");
    auto* probe = go->addComponent<test::TweenProbe>();
    // The probe stores each Step and Point it receives; room reserved up front keeps its own
    // vectors from growing inside the measured frames.
    probe->steps.reserve(4096);
    probe->points.reserve(4096);
    GameObject* faded = w.create("faded");
    auto* swatch = faded->addComponent<test::Swatch>();
    w.create("child", faded->transform())->addComponent<test::Swatch>();

    // The 60 measured frames last 1 s, so legs of 0.3 s end about three times within them, while
    // pingPong keeps the tweens alive.
    const TweenArgs looping = {{"time", 0.3f}, {"looptype", LoopType::pingPong}};
    // Takes the arguments by value and adds the shared time and loop type to that copy.
    auto with = [&](TweenArgs a) {
        for (const TweenArg& p : looping.pairs()) a.set(p.key, p.value);
        return a;
    };
    Tween::moveTo(go, with({{"x", 3}, {"onupdate", "Point"}, {"oncomplete", "Done"}}));
    Tween::scaleTo(go, with({{"scale", Vec3(2, 2, 2)}, {"easetype", Ease::spring}}));
    Tween::rotateTo(go, with({{"y", 90}, {"islocal", true}}));
    Tween::valueTo(go, with({{"from", 0}, {"to", 10}, {"onupdate", "Step"}}));
    // TweenProbe has no method of this name, so an update that finds no receiver is measured too.
    Tween::valueTo(go, with({{"from", Color::black()}, {"to", Color::white()}, {"onupdate", "Nobody"}}));
    Tween::fadeTo(faded, with({{"alpha", 0}, {"ignoretimescale", true}}));
    GameObject* coin = w.create("coin");
    // A separate object, because a path moves the same axes as the x tween on the first one and
    // the newer tween would take over.
    Tween::moveTo(coin, with({{"path", std::vector<Vec3>{{0, 0, 0}, {1, -1, 0}, {3, 2, 0}}}}));

    program->runFrames(3, 1.0f / 60); // every tween has begun
    test::AllocationCounter::start();
    program->runFrames(60, 1.0f / 60);
    EXPECT_EQ(test::AllocationCounter::stop(), 0);
    EXPECT_GT(probe->done, 0) << "legs completed inside the measured frames";
    EXPECT_LT(swatch->colour.a, 1.0f);
    // Move, scale, rotate and two value tweens; the fade and the path run on other objects.
    EXPECT_EQ(Tween::count(go), 5);
}

TEST(TweenSteadyState, StartingTweensWithLongKeysAndTextsAllocatesNothing) {
    test::TestProgram program;
    World& w = program.world();
    GameObject* go = w.create("riser");
    go->addComponent<test::TweenProbe>();
    auto rise = [&] {
        // the longest keys there are, and method names up to the length short texts keep inline
        Tween::moveTo(go, {{"y", 4.0f},
                           {"time", 0.1f},
                           {"islocal", true},
                           {"oncomplete", "Done"},
                           {"oncompletetarget", go},
                           {"oncompleteparams", 3},
                           {"onupdate", "OnUpdateProcess"},
                           {"ignoretimescale", false},
                           {"easetype", Ease::easeOutSine}});
        Tween::valueTo(go, {{"from", 0.0f}, {"to", 1.0f}, {"time", 0.1f}, {"onupdatetarget", go}});
    };
    rise(); // the object's room for its components
    // Ten frames last about 0.17 s, past the 0.1 s both tweens take, so they are gone before
    // counting starts.
    program->runFrames(10, 1.0f / 60);
    ASSERT_EQ(Tween::count(go), 0);
    test::AllocationCounter::start();
    rise();
    program->runFrames(10, 1.0f / 60);
    const long allocations = test::AllocationCounter::stop();
    // under the address sanitizer the tweens themselves come from the heap
    EXPECT_EQ(allocations, SlabPool::pooling() ? 0 : 2);
    // One completion from the warm-up and one from the measured run; the value tween names no
    // completion method.
    EXPECT_EQ(go->getComponent<test::TweenProbe>()->done, 2);
}

} // namespace
