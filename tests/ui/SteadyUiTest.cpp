/*
 * Checks that pointer handling makes no heap allocations once its buffers have grown. A row of
 * buttons and a slider report to one Counter, and a scripted loop of taps, drags, mouse moves and
 * raycasts is played twice: first to warm up, then under AllocationCounter. The closing checks
 * make sure that the measured frames really reached the widgets.
 */
#include <gtest/gtest.h>

#include "platform/input/InputDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Slider.h"
#include "support/AllocationCounter.h"
#include "support/TestProgram.h"
#include "ui/UiProbe.h"

using namespace mk;
using namespace mk::test;

namespace {

TEST(SteadyUi, RoutingTapsDragsAndHoverAllocatesNothingOnceWarm) {
    TestProgram program;
    World& world = program.world();
    GameObject* canvas = makeCanvas(world);
    auto* counter = world.create("counter")->addComponent<Counter>();
    int runtimeClicks = 0;
    for (int i = 0; i < 8; ++i) {
        GameObject* b = makeRect(world, "button", canvas->transform(),
                                 {{0, 0}, {0, 0}, {0, 0}, {static_cast<float>(i) * 150, 100}, {140, 80}});
        b->addComponent<Image>();
        auto* button = b->addComponent<Button>();
        button->onClick().addPersistent(counter, "Ping");
        button->onClick().addListener([&runtimeClicks] { ++runtimeClicks; });
        b->addComponent<PointerEvents>()->add(PointerEventType::Enter, counter, "At");
    }
    GameObject* track =
        makeRect(world, "slider", canvas->transform(), {{0, 0}, {0, 0}, {0, 0}, {0, 400}, {1200, 40}});
    track->addComponent<Image>();
    track->addComponent<Slider>()->onValueChanged().addPersistent(counter, "Got");
    // The test's own recording must not allocate during the measured run, so these vectors get
    // their room up front, as does hits below.
    counter->values.reserve(4096);
    counter->points.reserve(4096);
    std::vector<RaycastResult> hits;
    hits.reserve(16);
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Positions shift by 37 a frame, so the gestures wander over the widgets. Frame 0
            // presses at 0 and frame 1 releases at 37, both on the first button, while frame 12
            // presses at 444, in the gap between two buttons.
            const float x = static_cast<float>((i * 37) % 1200);
            switch (i % 6) {
            case 0:
                InputDriver::touchBegin(0, {x, 120});
                break;
            case 1:
                InputDriver::touchEnd(0, {x, 120});
                break;
            case 2:
                InputDriver::touchBegin(1, {x, 420});
                break;
            case 3:
                InputDriver::touchMove(1, {x + 50, 420});
                break;
            case 4:
                InputDriver::touchEnd(1, {x + 50, 420});
                break;
            default:
                InputDriver::mouseMove({x, 120});
                break;
            }
            EventSystem::current().raycastAll({x, 120}, hits);
            program->frame(1.0f / 60.0f);
        }
    };
    play(240);
    const int pingsWarm = counter->pings;
    EXPECT_EQ(test::AllocationCounter::during([&] { play(240); }), 0);
    EXPECT_GT(counter->pings, pingsWarm) << "the frames did click buttons";
    // The persistent and the runtime listener must have run equally often, warm-up included.
    EXPECT_EQ(runtimeClicks, counter->pings);
    EXPECT_FALSE(counter->values.empty()) << "and slide the slider";
}

} // namespace
