/*
 * Checks how finger and mouse events turn into the touches that the game reads. Events go in
 * through InputDriver between frames, and Input shows their effect once the next frame has run, so
 * the tests alternate between sending, running a frame and reading. A touch begins, moves or
 * rests, then ends or is cancelled, and is gone one frame later. The later tests cover the
 * multi-touch switch and how the mouse, real fingers and synthetic fingers share finger 0 and the
 * left button.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

constexpr float kTouchDt = 1.0f / 60.0f;

// GoogleTest makes a new fixture for each test, so each starts with a new program and no fingers
// down.
struct Touches : ::testing::Test {
    test::TestProgram program;
    void frame() { program->frame(kTouchDt); }
    // For moments when exactly one touch should be listed. It uses EXPECT because a fatal
    // assertion cannot be used in a function that returns a value; if the list is empty, getTouch
    // still answers, with finger -1.
    Touch only() {
        EXPECT_EQ(Input::touchCount(), 1);
        return Input::getTouch(0);
    }
};

TEST_F(Touches, PhasesFollowTheFingerFrameByFrameThenTheTouchIsGone) {
    InputDriver::touchBegin(3, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0) << "nothing shows before the next frame";
    frame();
    Touch t = only();
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vec2{100, 200}));
    EXPECT_EQ(t.deltaPosition, Vec2{});
    // A frame without new events turns Began into Stationary.
    frame();
    EXPECT_EQ(only().phase, TouchPhase::Stationary);
    InputDriver::touchMove(3, {130, 190});
    // The delta counts from the last reported position: 150 - 100 = 50 and 180 - 200 = -20. The
    // stop at (130, 190) is not reported on its own.
    InputDriver::touchMove(3, {150, 180});
    frame();
    t = only();
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vec2{150, 180}));
    EXPECT_EQ(t.deltaPosition, (Vec2{50, -20})) << "moves between two frames add up";
    frame();
    t = only();
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vec2{});
    // The lift brings its own position, which shows up with Ended although no move was sent.
    InputDriver::touchEnd(3, {155, 180});
    frame();
    t = only();
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, (Vec2{155, 180}));
    // An ended touch is listed for one frame, so a reader that skips that frame misses the end.
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Touches, ATapBetweenTwoFramesStillBeginsAndEndsInFramesOfTheirOwn) {
    InputDriver::touchBegin(0, {10, 10});
    InputDriver::touchMove(0, {40, 10});
    // All three events wait for the same frame, yet a touch may not begin and end in one. The
    // first frame reports the landing point, and the second takes the move and the lift together,
    // with a delta of 50 - 10 = 40.
    InputDriver::touchEnd(0, {50, 10});
    frame();
    Touch t = only();
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vec2{10, 10}));
    frame();
    t = only();
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, (Vec2{50, 10}));
    EXPECT_EQ(t.deltaPosition, (Vec2{40, 0}));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The same finger landing again right after it lifted is a new touch.
    InputDriver::tap(0, {70, 70});
    // Two taps queued at once need four frames, begin and end for each, and the second must not
    // merge with the first although the finger is the same.
    InputDriver::tap(0, {80, 80});
    TouchPhase seen[4];
    Vec2 where[4];
    for (int i = 0; i < 4; ++i) {
        frame();
        seen[i] = only().phase;
        where[i] = only().position;
    }
    EXPECT_EQ(seen[0], TouchPhase::Began);
    EXPECT_EQ(seen[1], TouchPhase::Ended);
    EXPECT_EQ(seen[2], TouchPhase::Began);
    EXPECT_EQ(seen[3], TouchPhase::Ended);
    EXPECT_EQ(where[2], (Vec2{80, 80}));
}

TEST_F(Touches, CancelEndsWithoutMovingAndUnknownFingersAreIgnored) {
    InputDriver::touchBegin(1, {5, 5});
    // Fingers 9 and 8 never landed, so their events must neither create a touch nor disturb finger
    // 1.
    InputDriver::touchMove(9, {50, 50});
    InputDriver::touchEnd(8, {50, 50});
    frame();
    EXPECT_EQ(only().fingerId, 1);
    // A cancel carries no position, so the touch keeps its last one.
    InputDriver::touchCancel(1);
    frame();
    EXPECT_EQ(only().phase, TouchPhase::Canceled);
    EXPECT_EQ(only().position, (Vec2{5, 5}));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The order in the list comes from landing time and not from the finger's number: 4 landed first
// and stays ahead of 2.
TEST_F(Touches, FingersAreListedOldestFirstAndEachKeepsItsOwnPhase) {
    InputDriver::touchBegin(4, {1, 1});
    frame();
    InputDriver::touchBegin(2, {2, 2});
    InputDriver::touchMove(4, {3, 3});
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 4);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(1).fingerId, 2);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
    InputDriver::touchEnd(4, {3, 3});
    frame();
    // In the frame before this, finger 4 was still listed as ended. The next one drops it, and
    // finger 2 moves from index 1 to index 0, so an index does not identify a finger over time.
    InputDriver::touchMove(2, {9, 9});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
}

TEST_F(Touches, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
    EXPECT_TRUE(Input::multiTouchEnabled());
    Input::setMultiTouchEnabled(false);
    InputDriver::touchBegin(0, {100, 100});
    frame();
    // This finger lands while the switch is off and another finger is down, so it is left out from
    // the start.
    InputDriver::touchBegin(1, {600, 300});
    InputDriver::touchMove(0, {110, 100});
    frame();
    Touch t = only();
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // The second finger stays ignored for its whole life, even after the first one lifts.
    InputDriver::touchEnd(0, {110, 100});
    frame();
    EXPECT_EQ(only().phase, TouchPhase::Ended);
    // Finger 1 is now the only one down, but it does not take the place of the finger that left.
    InputDriver::touchMove(1, {620, 300});
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::getTouch(0).fingerId, -1) << "asking past the end is answered, not fatal";
    EXPECT_TRUE(Log::containsFragment("no touch 0"));
}

TEST_F(Touches, TurningMultiTouchOffWithTwoFingersDownHidesTheSecond) {
    InputDriver::touchBegin(0, {1, 1});
    InputDriver::touchBegin(1, {2, 2});
    frame();
    EXPECT_EQ(Input::touchCount(), 2);
    Input::setMultiTouchEnabled(false);
    // No frame runs between the switch and this read: the switch also hides touches that are
    // already listed.
    EXPECT_EQ(only().fingerId, 0);
}

TEST_F(Touches, MultiTouchSwitchIsBackOnInTheNextProgram) {
    Input::setMultiTouchEnabled(false);
    // The switch is set through static calls, so without a reset at restart one test's choice
    // would carry over into the next.
    program.restart();
    EXPECT_TRUE(Input::multiTouchEnabled());
}

TEST_F(Touches, WithoutATouchScreenTheLeftMouseButtonIsFingerZero) {
    // No finger has been used yet, so the program counts as having no touch screen, and the mouse
    // stands in for one.
    EXPECT_FALSE(Input::touchSupported());
    InputDriver::mouseMove({300, 400});
    frame();
    EXPECT_EQ(Input::touchCount(), 0) << "a mouse that is only moved is no touch";
    EXPECT_EQ(Input::mousePosition(), (Vec2{300, 400}));
    InputDriver::mouseButton(1, true);
    frame();
    EXPECT_EQ(Input::touchCount(), 0) << "the right button is no touch";
    InputDriver::mouseButton(0, true);
    frame();
    Touch t = only();
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vec2{300, 400}));
    // The delta works as for a finger: 320 - 300 = 20 and 390 - 400 = -10.
    InputDriver::mouseMove({320, 390});
    frame();
    t = only();
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, (Vec2{20, -10}));
    InputDriver::mouseButton(0, false);
    frame();
    EXPECT_EQ(only().phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Touches, OnATouchScreenTheMouseMakesNoTouchAndTheFirstFingerActsAsTheMouse) {
    // A finger from the default source is enough to make the program count as having a touch
    // screen.
    InputDriver::touchBegin(5, {50, 60});
    frame();
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_EQ(Input::mousePosition(), (Vec2{50, 60}));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    InputDriver::touchMove(5, {70, 60});
    // The finger already holds the left button, so this press adds neither a second touch nor a
    // second button-down.
    InputDriver::mouseButton(0, true);
    frame();
    EXPECT_EQ(only().fingerId, 5);
    EXPECT_EQ(Input::mousePosition(), (Vec2{70, 60}));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButtonDown(0)) << "the finger pressed it a frame ago";
    InputDriver::mouseButton(0, false);
    InputDriver::touchEnd(5, {70, 60});
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    frame();
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

// A bot presses the screen in the player's place: its finger acts as a phone's does, while the
// machine stays one with a mouse, and neither moves or ends the other's finger 0.
TEST_F(Touches, ASyntheticFingerLeavesTheMouseAsTheDeviceReadsIt) {
    // The synthetic source is what keeps touchSupported false here; a default finger would switch
    // the mouse's touches off.
    InputDriver::touchBegin(0, {50, 60}, TouchSource::Synthetic);
    frame();
    EXPECT_FALSE(Input::touchSupported());
    EXPECT_EQ(only().phase, TouchPhase::Began);
    EXPECT_TRUE(Input::getMouseButtonDown(0)) << "it presses as a phone's finger would";
    EXPECT_EQ(Input::mousePosition(), (Vec2{50, 60}));
    // The pointer's new place is remembered, though the bot's finger ignores it: the mouse's own
    // touch begins at (300, 400) further down.
    InputDriver::mouseMove({300, 400});
    frame();
    EXPECT_EQ(only().position, (Vec2{50, 60})) << "the mouse does not drag the bot's finger";
    InputDriver::touchEnd(0, {50, 60}, TouchSource::Synthetic);
    frame();
    EXPECT_EQ(only().phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    InputDriver::mouseButton(0, true);
    frame();
    Touch t = only();
    EXPECT_EQ(t.phase, TouchPhase::Began) << "after the bot the mouse is still finger 0";
    EXPECT_EQ(t.position, (Vec2{300, 400}));
    // The number is the same but the source differs, and no synthetic finger is down, so this lift
    // has nothing to end.
    InputDriver::touchEnd(0, {50, 60}, TouchSource::Synthetic);
    frame();
    EXPECT_NE(only().phase, TouchPhase::Ended) << "a bot's lift does not end the mouse's finger";
    InputDriver::mouseButton(0, false);
    frame();
    EXPECT_EQ(only().phase, TouchPhase::Ended);
}

TEST_F(Touches, SwitchingToATouchScreenCancelsTheMouseFinger) {
    InputDriver::mouseButton(0, true);
    frame();
    EXPECT_EQ(only().phase, TouchPhase::Began);
    // The button is still held at this point. Its touch is taken away and not lifted, so it
    // reports Canceled, and the later release of the button brings no touch back.
    InputDriver::setTouchScreen(true);
    frame();
    EXPECT_EQ(only().phase, TouchPhase::Canceled);
    InputDriver::mouseButton(0, false);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace
