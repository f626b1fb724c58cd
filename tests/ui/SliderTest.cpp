/*
 * Drives sliders and a scrollbar both from code and by simulated touches, then checks the value,
 * the listener calls and the anchors of the fill or handle. The fixture wires a slider to a fill
 * rect and to a Counter that logs the values it hears. Touches are queued through the static
 * InputDriver and take effect when a frame runs, so a frame follows each one before its result is
 * read.
 */
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include "platform/input/InputDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "support/TestProgram.h"
#include "ui/UiProbe.h"

using namespace mk;
using namespace mk::test;

namespace {

constexpr float kSliderDt = 1.0f / 60.0f;

// A 400x40 track centred on the screen: x from 440 to 840.
struct Sliders : ::testing::Test {
    // Members are initialised in declaration order, and the canvas, track and fill each need the
    // ones before them, so they can't be reordered freely.
    TestProgram program;
    World& world() { return program.world(); }
    GameObject* canvas = makeCanvas(program.world());
    GameObject* track = makeRect(world(), "track", canvas->transform(),
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 40}});
    RectTransform* fill =
        rectOf(makeRect(world(), "fill", track->transform(), {{0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0}}));
    Slider* slider = nullptr;
    Counter* heard = world().create("heard")->addComponent<Counter>();
    Sliders() {
        track->addComponent<Image>();
        slider = track->addComponent<Slider>();
        slider->setFillRect(fill);
        // The listener is bound by name: "Got" must match the Counter method that appends to
        // heard->values.
        slider->onValueChanged().addPersistent(heard, "Got");
    }
    void frame(int n = 1) { program->runFrames(n, kSliderDt); }
};

TEST_F(Sliders, ValueIsClampedRoundedAndHeardOnlyWhenItChanges) {
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    struct Case {
        float given, kept;
    };
    // Six calls give five notifications, because 3.4 and 3.2 both round to 3 and the second
    // changes nothing. NaN falls back to the minimum, 0.
    const Case cases[] = {{3.4f, 3}, {3.2f, 3}, {-2, 0}, {12, 10}, {6.6f, 7}, {std::nanf(""), 0}};
    for (const Case& c : cases) {
        slider->setValue(c.given);
        EXPECT_EQ(slider->value(), c.kept) << c.given;
    }
    EXPECT_EQ(heard->values, (std::vector<float>{3, 0, 10, 7, 0}));
    // The silent setter skips the listener but must still move the fill, to 5 / 10 = 0.5.
    slider->setValueWithoutNotify(5);
    EXPECT_EQ(heard->values.size(), 5u);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f) << "the fill spans the value";
}

TEST_F(Sliders, PressingAndDraggingFollowThePointerAlongTheTrack) {
    slider->setMinValue(0);
    slider->setMaxValue(10);
    // (560 - 440) / 400 = 0.3 of a 0 to 10 range is 3. The later moves give 124 / 400 = 3.1, 360 /
    // 400 = 9, and a clamped 10 beyond the track's end.
    InputDriver::touchBegin(0, {560, 360}); // 30 % along
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 3);
    InputDriver::touchMove(0, {564, 370}); // small moves count: no drag threshold
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 3.1f);
    InputDriver::touchMove(0, {800, 500}); // off the track vertically still slides
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 9);
    InputDriver::touchMove(0, {1200, 360});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    InputDriver::touchEnd(0, {1200, 360});
    frame();
    InputDriver::touchMove(1, {100, 100}); // a finger that never pressed it changes nothing
    frame();
    // Four entries: the press and three moves. Letting go at the same point changes no value, so
    // it isn't heard.
    ASSERT_EQ(heard->values.size(), 4u);
    EXPECT_FLOAT_EQ(heard->values[0], 3);
    EXPECT_FLOAT_EQ(heard->values[3], 10);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
}

TEST_F(Sliders, ANonInteractableSliderIgnoresThePointer) {
    slider->setInteractable(false);
    InputDriver::touchBegin(0, {800, 360});
    frame();
    InputDriver::touchMove(0, {700, 360});
    frame();
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(heard->values.empty());
}

TEST_F(Sliders, AVerticalReversedSliderReadsFromTheTop) {
    rectOf(track)->setSizeDelta({40, 400}); // y from 160 to 560
    slider->setDirection(SlideDirection::TopToBottom);
    // Measured from the top edge: (560 - 460) / 400 = 0.25. The fill hangs from the top as well,
    // so its lower anchor is 1 - 0.25 = 0.75.
    InputDriver::touchBegin(0, {640, 460});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMin().y, 0.75f);
    EXPECT_FLOAT_EQ(fill->anchorMax().y, 1.0f);
}

TEST(Scrollbars, ValueSizeAndStepsPlaceTheHandle) {
    TestProgram program;
    World& world = program.world();
    GameObject* canvas = makeCanvas(world);
    GameObject* bar = makeRect(world, "bar", canvas->transform(),
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 20}});
    RectTransform* handle =
        rectOf(makeRect(world, "handle", bar->transform(), {{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {0, 0}}));
    bar->addComponent<Image>();
    auto* scroll = bar->addComponent<Scrollbar>();
    scroll->setHandleRect(handle);
    scroll->setSize(0.25f);
    scroll->setValue(-0.2f);
    EXPECT_EQ(scroll->value(), 0);
    // A handle of size 0.25 leaves 0.75 of the bar to travel, so a value of 1/3 puts its near edge
    // at 0.25 and its far edge at 0.5.
    scroll->setValue(1.0f / 3);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(handle->canvasRect().width, 100);
    // Pressing centres the handle on the pointer: its centre travels 50..350 of the track.
    InputDriver::touchBegin(0, {440 + 275, 360});
    program->frame(kSliderDt);
    EXPECT_FLOAT_EQ(scroll->value(), 0.75f);
    // Three steps allow 0, 0.5 and 1. The current 0.75 is snapped as soon as the count is set, and
    // the halfway case goes up to 1.
    scroll->setNumberOfSteps(3);
    EXPECT_FLOAT_EQ(scroll->value(), 1.0f);
}

} // namespace
