/*
 * Guards against heap allocations in the per-frame input path. A scripted mix of fingers, keys and
 * mouse moves is played once to let buffers grow, and then again for longer while allocations are
 * counted. The reader runs inside each frame, so feeding and reading are both measured.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "support/AllocationCounter.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// What a game frame does with input: the driver feeds fingers, keys and the mouse, and
// behaviour code reads all of it.
struct Reader : Behaviour {
    // Collecting every value read gives the test something to check at the end, which shows that
    // the reader really ran.
    float sum = 0;
    void onUpdate() override {
        for (int i = 0; i < Input::touchCount(); ++i) sum += Input::getTouch(i).position.x;
        sum += Input::getButton("Fire1") ? 1.0f : 0.0f;
        sum += Input::getButtonDown("Back") ? 1.0f : 0.0f;
        sum += Input::getAxis("Horizontal") + Input::getAxisRaw("Vertical");
        sum += Input::mousePosition().y;
    }
};

TEST(SteadyInput, FeedingAndReadingAllocateNothingOnceWarm) {
    test::TestProgram program;
    auto* reader = program.world().create("reader")->addComponent<Reader>();
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const float x = static_cast<float>(i % 50);
            // Fingers overlap on purpose: finger 0 lands at step 0 and lifts at 15, finger 1 lasts
            // from 10 to 25, finger 2 from 20 to 35. Many moves, and the end at step 5, name a
            // finger that is not down, so that path is covered too.
            if (i % 10 == 0) InputDriver::touchBegin(i % 3, {x, 10});
            InputDriver::touchMove(i % 3, {x + 1, 20});
            if (i % 10 == 5) InputDriver::touchEnd(i % 3, {x, 10});
            InputDriver::key(Key::RightArrow, i % 4 < 2);
            InputDriver::key(Key::Escape, i % 7 == 0);
            InputDriver::mouseMove({x, x});
            program->frame(1.0f / 60.0f);
        }
    };
    play(120);
    EXPECT_EQ(test::AllocationCounter::during([&] { play(240); }), 0);
    EXPECT_GT(reader->sum, 0);
}

} // namespace
