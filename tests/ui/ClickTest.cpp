/*
 * Feeds simulated touch and mouse input to a button and checks when its listeners run, what it
 * shows while held and which object receives the pointer. Every test starts from the same fixture:
 * one canvas, one button with an image, and a listener that counts clicks. Tests hand events to
 * InputDriver, run frames so that the program handles them, and then read the counters, the button
 * state or the log. A frame between press and release lets a test look at, or change, the held
 * state.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/input/InputDriver.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "support/TestProgram.h"
#include "ui/UiProbe.h"

using namespace mk;
using namespace mk::test;

namespace {

// The button is 200 by 80 around the canvas centre, so on a 1280 by 720 canvas it spans x 540 to
// 740 and y 320 to 400. kOn is its centre and kOff lies well outside; offsets in the tests rely on
// these bounds.
constexpr Vec2 kOn{640, 360};
constexpr Vec2 kOff{100, 100};
constexpr float kDt = 1.0f / 60.0f;

struct Clicks : ::testing::Test {
    // Members are initialised in declaration order, and the ones below build objects in this
    // program's world, so it has to stay first.
    TestProgram program;
    World& world() { return program.world(); }
    GameObject* canvas = makeCanvas(program.world());
    GameObject* buttonObject = makeRect(world(), "play", canvas->transform(),
                                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 80}});
    Image* image = buttonObject->addComponent<Image>();
    Button* button = buttonObject->addComponent<Button>();
    int clicks = 0;
    Clicks() {
        button->onClick().addListener([this] { ++clicks; });
    }
    void frame(int n = 1) { program->runFrames(n, kDt); }
};

TEST_F(Clicks, ATapOnTheButtonClicksOnceInTheFrameTheFingerLifts) {
    InputDriver::touchBegin(0, kOn);
    frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->stateTint(), button->colors().pressed);
    // The finger lifts at (645, 365), not where it landed; a small shift inside the button still
    // counts as a click.
    InputDriver::touchEnd(0, kOn + Vec2{5, 5});
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
    // Extra frames without input would reveal a click that is reported again.
    frame(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, AHeldButtonShowsItsPressedSpriteAndGivesBackOnlyWhatItSwapped) {
    TextureRegistry& tex = TextureRegistry::current();
    const Sprite plate = tex.addSprite("Plate", tex.addSolid("Plate", 4, 4, Color::white()));
    const Sprite pushed = tex.addSprite("Pushed", tex.addSolid("Pushed", 4, 4, Color::black()));
    const Sprite off = tex.addSprite("Off", tex.addSolid("Off", 4, 4, Color{0.5f, 0.5f, 0.5f, 1}));
    image->setSprite(plate);
    button->setPressedSprite(pushed);
    InputDriver::touchBegin(0, kOn);
    frame();
    EXPECT_EQ(image->sprite(), pushed);
    InputDriver::touchEnd(0, kOn);
    frame();
    EXPECT_EQ(image->sprite(), plate) << "released";

    // a click that gives the button another plate (a switch turned off) keeps it
    button->onClick().addListener([&] { image->setSprite(off); });
    // The listener changes the sprite during this click, so the release must not put plate back
    // over it.
    InputDriver::touchBegin(0, kOn);
    frame();
    InputDriver::touchEnd(0, kOn);
    frame();
    EXPECT_EQ(image->sprite(), off);
    // This press starts from off, so off is now the sprite to give back, not the plate remembered
    // from the first press.
    InputDriver::touchBegin(0, kOn);
    frame();
    EXPECT_EQ(image->sprite(), pushed);
    button->gameObject()->setActive(false); // closed while held
    // No frame runs after the deactivation, so the sprite has to be restored by setActive itself.
    EXPECT_EQ(image->sprite(), off) << "what it showed before this press";
}

TEST_F(Clicks, ReleasingAnywhereElseDoesNotClick) {
    struct Path {
        const char* what;
        Vec2 from, to;
    };
    // A click needs both ends on the button, so each path gets one end wrong. clicks is not reset
    // between rounds and has to stay 0 through both.
    const Path paths[] = {{"pressed on, released off", kOn, kOff}, {"pressed off, released on", kOff, kOn}};
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        InputDriver::touchBegin(0, p.from);
        frame();
        // The midpoint is (370, 230), already off the button, so the finger crosses the edge in
        // steps rather than in one jump.
        InputDriver::touchMove(0, (p.from + p.to) * 0.5f);
        frame();
        InputDriver::touchMove(0, p.to);
        frame();
        InputDriver::touchEnd(0, p.to);
        frame(2);
        EXPECT_EQ(clicks, 0);
    }
    // Sliding off and back on before lifting is still a click on the same button.
    InputDriver::touchBegin(0, kOn);
    frame();
    InputDriver::touchMove(0, kOff);
    frame();
    InputDriver::touchMove(0, kOn);
    frame();
    InputDriver::touchEnd(0, kOn);
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, ACanceledTouchDoesNotClick) {
    InputDriver::touchBegin(0, kOn);
    frame();
    // The finger was last over the button, so only the cancel itself can keep this from being a
    // click.
    InputDriver::touchCancel(0);
    frame(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(Clicks, ANonInteractableButtonDoesNotFire) {
    button->setInteractable(false);
    // The tint is read before any frame runs, so setInteractable has to apply it at once.
    EXPECT_EQ(image->stateTint(), button->colors().disabled);
    InputDriver::tap(0, kOn);
    frame(3);
    EXPECT_EQ(clicks, 0);
    // Switched off between press and release.
    button->setInteractable(true);
    InputDriver::touchBegin(0, kOn);
    frame();
    // The press began while the button was interactable, so a check made only at press time would
    // let this click through.
    button->setInteractable(false);
    InputDriver::touchEnd(0, kOn);
    frame(2);
    EXPECT_EQ(clicks, 0);
    button->setInteractable(true);
    InputDriver::tap(0, kOn);
    frame(3);
    // One, not two: the release that was ignored above is dropped, not held back until the button
    // is interactable again.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, ADisabledButtonOrAnotherWidgetOnTopTakesNoClick) {
    button->setEnabled(false);
    InputDriver::tap(0, kOn);
    frame(3);
    EXPECT_EQ(clicks, 0);
    button->setEnabled(true);
    // Anchors from 0 to 1 with no extra size stretch the cover over the whole canvas, and it is
    // created after the button under the same parent, so it lies on top.
    GameObject* cover =
        makeRect(world(), "cover", canvas->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    cover->addComponent<Image>()->setColor(Color::clear());
    InputDriver::tap(0, kOn);
    frame(3);
    EXPECT_EQ(clicks, 0) << "a see-through image over the button still catches the touch";
}

TEST_F(Clicks, TheMouseClicksWhenThereIsNoTouchScreen) {
    InputDriver::mouseMove(kOn);
    InputDriver::mouseButton(0, true);
    frame();
    InputDriver::mouseButton(0, false);
    frame(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, ATouchOnTheCaptionReachesTheButtonBelowIt) {
    // The caption is stretched over the whole button, so the tap lands on the text and the click
    // has to reach its parent.
    GameObject* caption =
        makeRect(world(), "caption", buttonObject->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    caption->addComponent<Text>()->setText("PLAY");
    InputDriver::tap(0, kOn);
    frame(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, TwoFingersClickTwoButtonsIndependently) {
    // Anchored to the top left corner at 100 by 100, this button has its centre at (50, 670) on a
    // canvas 720 high, far from the first one.
    GameObject* other =
        makeRect(world(), "pause", canvas->transform(), {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100}});
    other->addComponent<Image>();
    int pauses = 0;
    other->addComponent<Button>()->onClick().addListener([&] { ++pauses; });
    InputDriver::touchBegin(0, kOn);
    InputDriver::touchBegin(1, {50, 670});
    frame();
    // The second finger lifts first; its click must neither fire nor end the press the first
    // finger still holds.
    InputDriver::touchEnd(1, {50, 670});
    frame();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(clicks, 0);
    InputDriver::touchEnd(0, kOn);
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, PersistentListenersCallTheirTargetByName) {
    auto* target = world().create("session")->addComponent<Counter>();
    button->onClick().addPersistent(target, "Ping");
    button->onClick().addPersistent(target, "Take", 7);
    // No such method exists on the target, so this entry must log an error without stopping the
    // other listeners.
    button->onClick().addPersistent(target, "Pnig");
    InputDriver::tap(0, kOn);
    frame(3);
    EXPECT_EQ(target->pings, 1);
    EXPECT_EQ(target->taken, (std::vector<int>{7}));
    EXPECT_EQ(clicks, 1) << "runtime listeners still run after a bad name";
    EXPECT_TRUE(Log::containsFragment("no method 'Pnig' on Counter on 'session'"));

    // The listeners outlive their target here. The frame lets the destruction finish, and the next
    // click must then report the missing target instead of calling it, while the fixture's
    // listener still counts.
    world().destroy(target->gameObject());
    frame();
    InputDriver::tap(0, kOn);
    frame(3);
    EXPECT_TRUE(Log::containsFragment("the target of 'Ping' is gone"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(Clicks, AListenerThatThrowsIsLoggedAndTheOthersStillRun) {
    button->onClick().addListener([] { throw std::runtime_error("boom"); });
    int after = 0;
    // Added after the throwing listener, so it counts only if the exception is caught for each
    // listener and the loop goes on.
    button->onClick().addListener([&] { ++after; });
    InputDriver::tap(0, kOn);
    frame(3);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Log::containsFragment("a listener threw: boom"));
}

TEST_F(Clicks, ACopiedButtonCallsTheCopyOfATargetInsideItsTree) {
    // The button calls a counter on its own child and one outside it.
    GameObject* badge = makeRect(world(), "badge", buttonObject->transform(), {});
    auto* inside = badge->addComponent<Counter>();
    auto* outside = world().create("session")->addComponent<Counter>();
    button->onClick().addPersistent(inside, "Ping");
    button->onClick().addPersistent(outside, "Take", 1);

    GameObject* copy = world().instantiate(*buttonObject, canvas->transform());
    // Moves the copy 200 down, to y 120 to 200, so it no longer overlaps the original and the tap
    // at (640, 160) can reach only the copy.
    rectOf(copy)->setAnchoredPosition({0, -200});
    frame();
    auto* copiedInside = copy->transform()->find("badge")->gameObject()->getComponent<Counter>();
    // If both pointers were the same counter, the separate counts below would mean nothing, so the
    // test stops here.
    ASSERT_NE(copiedInside, inside);
    InputDriver::tap(0, kOn + Vec2{0, -200});
    frame(3);
    EXPECT_EQ(copiedInside->pings, 1);
    EXPECT_EQ(inside->pings, 0);
    EXPECT_EQ(outside->taken, (std::vector<int>{1})) << "a target outside the copy stays shared";
    EXPECT_EQ(clicks, 0) << "functions added by code are not copied";
    // References to the button's own components are remapped too: the copy tints its own image,
    // not the original's.
    EXPECT_EQ(copy->getComponent<Button>()->targetGraphic(), copy->getComponent<Image>());
}

TEST_F(Clicks, DraggingAListUnderTheButtonLetsGoOfThePress) {
    // The canvas takes drags, like a scrolling row of level entries.
    auto* list = canvas->addComponent<PointerEvents>();
    auto* log = world().create("log")->addComponent<Counter>();
    list->add(PointerEventType::BeginDrag, log, "Ping");
    list->add(PointerEventType::Drag, log, "Take", 1);
    list->add(PointerEventType::EndDrag, log, "Take", 2);
    InputDriver::touchBegin(0, kOn);
    frame();
    InputDriver::touchMove(0, kOn + Vec2{4, 0});
    frame();
    EXPECT_EQ(log->pings, 0) << "not past the drag threshold yet";
    EXPECT_TRUE(button->isPressed());
    // At x 670 the finger is still over the button, so the press ends because a drag began, not
    // because the finger left.
    InputDriver::touchMove(0, kOn + Vec2{30, 0});
    frame();
    EXPECT_EQ(log->pings, 1);
    EXPECT_FALSE(button->isPressed()) << "the drag took the press away from the button";
    InputDriver::touchMove(0, kOn + Vec2{40, 0});
    frame();
    InputDriver::touchEnd(0, kOn + Vec2{40, 0});
    frame();
    EXPECT_EQ(clicks, 0);
    // The moves to 30 and 40 each send a Drag, giving 1 and 1, and the lift sends EndDrag, giving
    // 2. The move of 4 sends nothing.
    EXPECT_EQ(log->taken, (std::vector<int>{1, 1, 2}));
}

TEST_F(Clicks, TheMouseEntersAndLeavesEveryObjectOnTheWay) {
    auto* log = world().create("log")->addComponent<Counter>();
    auto* onButton = buttonObject->addComponent<PointerEvents>();
    onButton->add(PointerEventType::Enter, log, "Take", 1);
    onButton->add(PointerEventType::Exit, log, "Take", -1);
    GameObject* caption = makeRect(world(), "caption", buttonObject->transform(), {});
    caption->addComponent<Text>();
    auto* onCaption = caption->addComponent<PointerEvents>();
    onCaption->add(PointerEventType::Enter, log, "Take", 10);
    onCaption->add(PointerEventType::Exit, log, "Take", -10);
    InputDriver::mouseMove(kOn + Vec2{90, 0}); // on the button, off its caption
    frame();
    InputDriver::mouseMove(kOn); // onto the caption: the button keeps the pointer
    frame();
    InputDriver::mouseMove(kOff);
    frame(2);
    // Entering the button gives 1 and moving onto the caption adds 10 with no -1, since the
    // pointer is still inside the parent. Leaving both exits the child first: -10, then -1.
    EXPECT_EQ(log->taken, (std::vector<int>{1, 10, -10, -1}));
}

TEST_F(Clicks, PointerEventsPassThePositionUnlessGivenAnArgument) {
    auto* log = world().create("log")->addComponent<Counter>();
    auto* events = buttonObject->addComponent<PointerEvents>();
    events->add(PointerEventType::Down, log, "At");
    events->add(PointerEventType::Up, log, "Take", 5);
    // The mask holds just the event types that have an entry, here Down and Up.
    EXPECT_EQ(events->pointerEvents(),
              pointerEventBit(PointerEventType::Down) | pointerEventBit(PointerEventType::Up));
    InputDriver::touchBegin(0, kOn + Vec2{3, 4});
    frame();
    InputDriver::touchEnd(0, kOn);
    frame(2);
    // At receives the press position, (643, 364). The release adds no point because the Up entry
    // passes its own argument, 5, to Take.
    EXPECT_EQ(log->points, (std::vector<Vec2>{kOn + Vec2{3, 4}}));
    EXPECT_EQ(log->taken, (std::vector<int>{5}));
    EXPECT_EQ(clicks, 1) << "the button on the same object still clicks";
}

} // namespace
