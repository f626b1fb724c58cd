/*
 * Checks two touch widgets, an on-screen joystick and a zoom slider, by placing simulated fingers
 * on them and reading the values they report. Both fixtures build the widget in code and run one
 * frame before the test body, so it is set up when the first touch arrives. The joystick shares
 * its moving flag and finger ids through static members, while its axes and knob belong to the
 * instance. The slider works in viewport heights, so its pixel positions are fractions of a 720
 * pixel screen.
 */
#include <gtest/gtest.h>
#include <memory>

#include "game/weapons/Virtualjoystick.h"
#include "game/weapons/ZoomScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

constexpr float kTol = 1e-3f;
constexpr float kWidgetFrame = 0.02f;

// A 200 x 200 joystick background with its pivot at the lower-right corner, covering
// pixels x 100..300, y 50..250, and its knob.
struct Joystick : ::testing::Test {
    test::TestProgram program;
    Virtualjoystick* stick = nullptr;
    RectTransform* knob = nullptr;
    // Pivot (300, 50) less half the width, and plus half the height: (300 - 100, 50 + 100).
    static constexpr Vec2 kCentre{200, 150};

    void SetUp() override {
        World& w = program.world();
        GameObject* canvas = w.create("Canvas", std::make_unique<RectTransform>());
        canvas->addComponent<Canvas>();
        GameObject* bg = w.create("Joystick", std::make_unique<RectTransform>(), canvas->transform());
        auto* rt = static_cast<RectTransform*>(bg->transform());
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({1, 0});
        rt->setAnchoredPosition({300, 50});
        rt->setSizeDelta({200, 200});
        bg->addComponent<Image>();
        GameObject* k = w.create("Knob", std::make_unique<RectTransform>(), bg->transform());
        knob = static_cast<RectTransform*>(k->transform());
        auto* knobImage = k->addComponent<Image>();
        // The knob lies on top of the background, so it must let touches through to the object
        // that carries the joystick.
        knobImage->setRaycastTarget(false);
        stick = bg->addComponent<Virtualjoystick>();
        stick->Joystickimage = knobImage;
        program->frame(kWidgetFrame);
    }
};

// Axes are the finger's offset from the centre divided by the 100 pixel half width, and an offset
// longer than 1 is shortened to length 1. So (30, 40) gives (0.3, 0.4), while (-300, -300) becomes
// (-3, -3) and then (-0.707, -0.707), keeping its direction. Clamping x and y separately would
// give (-1, -1) instead.
TEST_F(Joystick, KnobFollowsTheFingerAndStopsAtTheRim) {
    InputDriver::touchBegin(3, kCentre);
    program->frame(kWidgetFrame);
    EXPECT_TRUE(Virtualjoystick::isJoystickmoving);
    EXPECT_EQ(Virtualjoystick::Fingerid, 3);
    EXPECT_NEAR(stick->Horizontal(), 0, kTol);

    struct Case {
        const char* what;
        Vec2 finger;
        Vec2 axes;
    };
    const Case cases[] = {
        {"inside", {kCentre.x + 30, kCentre.y + 40}, {0.3f, 0.4f}},
        {"far past the right rim", {kCentre.x + 400, kCentre.y}, {1, 0}},
        {"past the lower-left rim", {kCentre.x - 300, kCentre.y - 300}, {-0.70711f, -0.70711f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputDriver::touchMove(3, c.finger);
        program->frame(kWidgetFrame);
        EXPECT_NEAR(stick->Horizontal(), c.axes.x, kTol);
        EXPECT_NEAR(stick->Vertical(), c.axes.y, kTol);
        // The knob is drawn at the limited offset, so it stays within 100 pixels of the centre
        // even when the finger is 400 away.
        EXPECT_NEAR(knob->anchoredPosition().x, c.axes.x * 100, 0.01f);
        EXPECT_NEAR(knob->anchoredPosition().y, c.axes.y * 100, 0.01f);
    }

    InputDriver::touchEnd(3, kCentre);
    program->frame(kWidgetFrame);
    EXPECT_FALSE(Virtualjoystick::isJoystickmoving);
    // -1 stands for no finger; 0 would not do, since it is a valid finger id.
    EXPECT_EQ(Virtualjoystick::Fingerid, -1);
    EXPECT_EQ(knob->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(Joystick, IdleKnobHandsOverToTheKeyboard) {
    InputDriver::key(Key::D, true);
    InputDriver::key(Key::S, true);
    // Several frames let the keyboard axes move off zero before the signs are checked.
    program->runFrames(10, kWidgetFrame);
    EXPECT_GT(stick->Horizontal(), 0);
    // Exact equality, because the stick is expected to pass the keyboard axis on unchanged when no
    // finger holds it.
    EXPECT_EQ(stick->Horizontal(), Input::getAxis("Horizontal"));
    EXPECT_LT(stick->Vertical(), 0);
    EXPECT_EQ(stick->Vertical(), Input::getAxis("Vertical"));
}

TEST_F(Joystick, FingerBookkeepingKeepsTheLastTouch) {
    // Both fingers land to the right of x 300, outside the joystick, so only the separate finger
    // record may change.
    InputDriver::touchBegin(4, {900, 400});
    InputDriver::touchBegin(7, {1000, 400});
    program->frame(kWidgetFrame);
    Virtualjoystick::StoreFingerId1();
    EXPECT_EQ(Virtualjoystick::Fingerid1, 7);
    EXPECT_EQ(Virtualjoystick::Fingerid, -1) << "a touch off the joystick leaves its own finger alone";
}

// A slider band from 0.2 to 0.8 of the viewport height; the knob starts at world height 0.41.
struct Zoom : ::testing::Test {
    test::TestProgram program;
    ZoomScript* zoom = nullptr;
    GameObject* knob = nullptr;

    void SetUp() override {
        World& w = program.world();
        GameObject* cam = w.create("MainCamera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        knob = w.create("Knob");
        // Starts at z 0, so the z of 10 checked later can only come from the slider moving the
        // knob.
        knob->transform()->setPosition({3, 0.41f, 0});
        zoom = w.create("Zoom")->addComponent<ZoomScript>();
        zoom->SliderObj = knob;
        zoom->Height_Min = 0.2f;
        zoom->Height_Max = 0.8f;
        program->frame(kWidgetFrame);
    }
};

// Pixel 360 of 720 is viewport height 0.5, inside the band, and becomes the knob's world height.
// The value drops its fraction, so 5.6 reads as 5. Reading after the move would give (0.5 - 0.2) /
// 0.6 x 16 = 8.
TEST_F(Zoom, HeldSliderReadsTheKnobThenMovesIt) {
    zoom->Touch_Enable = true;
    InputDriver::touchBegin(0, {100, 360});
    program->frame(kWidgetFrame);
    // (0.41 - 0.2) / 0.6 x 0.8 x 20 = 5.6, read before the knob moves
    EXPECT_EQ(zoom->ZoomValue, 5);
    EXPECT_NEAR(knob->transform()->position().y, 0.5f, kTol);
    EXPECT_NEAR(knob->transform()->position().x, 3, kTol);
    EXPECT_NEAR(knob->transform()->position().z, 10, kTol);

    InputDriver::touchMove(0, {100, 0.9f * 720});
    program->frame(kWidgetFrame);
    EXPECT_NEAR(knob->transform()->position().y, 0.5f, kTol) << "outside the band nothing moves";
    // The knob now stands at 0.5, which would read as 8, so the unchanged 5 shows that the reading
    // is skipped outside the band too.
    EXPECT_EQ(zoom->ZoomValue, 5);

    InputDriver::touchEnd(0, {100, 0.9f * 720});
    program->frame(kWidgetFrame);
    // Letting go clears the flag, so a later touch does nothing until it is set again.
    EXPECT_FALSE(zoom->Touch_Enable);
}

// The same touch as in the held test, with Touch_Enable left unset: neither the knob nor the value
// reacts.
TEST_F(Zoom, NotHeldIgnoresThePointer) {
    InputDriver::touchBegin(0, {100, 360});
    program->frame(kWidgetFrame);
    EXPECT_NEAR(knob->transform()->position().y, 0.41f, kTol);
    EXPECT_EQ(zoom->ZoomValue, 0);
}

} // namespace
