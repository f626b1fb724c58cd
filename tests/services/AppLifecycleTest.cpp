/*
 * Checks that window events posted to AppLifecycle wait in a queue until the next frame, which
 * hands them to the listeners in order and updates the focus, minimise and quit state. Each test
 * posts events, runs a frame through the test program and then looks at what was heard.
 */
#include "platform/services/AppLifecycle.h"

#include <gtest/gtest.h>
#include <vector>

#include "support/TestProgram.h"

using namespace mk;
using Event = AppLifecycle::Event;

namespace {

struct Lifecycle : ::testing::Test {
    test::TestProgram program;
    // Taken after program is constructed, since members are initialised in the order they are
    // declared.
    AppLifecycle& life = AppLifecycle::current();
    std::vector<Event> heard;
    void frame() { program->frame(0.02f); }
};

TEST_F(Lifecycle, TheWindowsEventsReachListenersInTheNextFrameInOrderAndSetTheState) {
    life.listen([this](Event e) { heard.push_back(e); });
    life.post(Event::FocusLost);
    life.post(Event::Minimised);
    EXPECT_TRUE(heard.empty()) << "handed out with the frame, not when posted";
    frame();
    EXPECT_EQ(heard, (std::vector<Event>{Event::FocusLost, Event::Minimised}));
    EXPECT_FALSE(life.focused());
    EXPECT_TRUE(life.minimised());
    life.post(Event::Restored);
    life.post(Event::FocusGained);
    frame();
    EXPECT_TRUE(life.focused());
    EXPECT_FALSE(life.minimised());
    // Two events from each frame: the first pair is not handed out again.
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_FALSE(program->quitRequested());
}

TEST_F(Lifecycle, AQuitRequestEndsTheProgramUnlessAListenerHoldsIt) {
    const auto asker = life.listen([this](Event e) {
        if (e == Event::QuitRequested) life.holdQuit(); // "do you really want to quit?"
    });
    life.post(Event::QuitRequested);
    frame();
    EXPECT_FALSE(program->quitRequested());
    // The hold applied to the earlier request alone. With nobody left to renew it, the next
    // request ends the program.
    life.stopListening(asker);
    life.post(Event::QuitRequested);
    frame();
    EXPECT_TRUE(program->quitRequested());
}

TEST_F(Lifecycle, AListenerMayStopListeningOrAddAnotherWhileEventsAreHandedOut) {
    AppLifecycle::ListenerId once = 0;
    int later = 0;
    // The id is known only once listen returns, so the listener captures the variable by reference
    // and reads it when it is called.
    once = life.listen([&](Event e) {
        heard.push_back(e);
        life.stopListening(once);
        life.listen([&](Event) { ++later; });
    });
    // FocusLost reaches the first listener, which removes itself and adds the newcomer;
    // FocusGained then reaches the newcomer alone. Had the newcomer also heard FocusLost, later
    // would be 2.
    life.post(Event::FocusLost);
    life.post(Event::FocusGained);
    frame();
    EXPECT_EQ(heard, std::vector<Event>{Event::FocusLost});
    EXPECT_EQ(later, 1) << "the newcomer hears the event after the one it was added in";
}

} // namespace
