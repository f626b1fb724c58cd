/*
 * Checks how named buttons, keys and axes read after raw key and mouse events have been fed in.
 * The pattern throughout is to feed events through InputDriver, run a frame, and then read Input,
 * because a frame is what turns fed events into readable state. The edge flags last a single frame
 * while the held flag stays on, so the tests count frames exactly. The fixture gives each test its
 * own program.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

constexpr float kDt = 0.1f;

struct Buttons : ::testing::Test {
    test::TestProgram program;
    void frame(float dt = kDt) { program->frame(dt); }
    struct State {
        bool down, held, up;
        bool operator==(const State&) const = default;
    };
    // Reads the three flags together, so that one comparison also proves that the flags not
    // expected are off.
    static State fire1() {
        return {Input::getButtonDown("Fire1"), Input::getButton("Fire1"), Input::getButtonUp("Fire1")};
    }
};

TEST_F(Buttons, Fire1IsDownOnlyInTheFrameItWasPressedFromMouseOrCtrl) {
    struct Press {
        const char* what;
        void (*down)();
        void (*up)();
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointers in
    // Press.
    const Press presses[] = {
        {"left mouse", [] { InputDriver::mouseButton(0, true); }, [] { InputDriver::mouseButton(0, false); }},
        {"left ctrl", [] { InputDriver::key(Key::LeftCtrl, true); },
         [] { InputDriver::key(Key::LeftCtrl, false); }},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        frame();
        EXPECT_EQ(fire1(), (State{false, false, false}));
        p.down();
        frame();
        EXPECT_EQ(fire1(), (State{true, true, false}));
        frame();
        EXPECT_EQ(fire1(), (State{false, true, false}));
        p.up();
        frame();
        EXPECT_EQ(fire1(), (State{false, false, true}));
        frame();
        EXPECT_EQ(fire1(), (State{false, false, false}));
    }
    // Both sources were released and settled at the end of the loop, so a Fire1 seen here could
    // come only from these two inputs.
    InputDriver::key(Key::RightCtrl, true);
    InputDriver::mouseButton(1, true);
    frame();
    EXPECT_EQ(fire1(), (State{false, false, false})) << "other buttons are not Fire1";
}

// The release arrives before any frame has seen the press, yet it must not swallow it. The first
// frame reports down and held although the key is already up, and the release is put off to the
// second frame.
TEST_F(Buttons, APressAndReleaseBetweenTwoFramesIsHeldForOneFrame) {
    InputDriver::key(Key::LeftCtrl, true);
    InputDriver::key(Key::LeftCtrl, false);
    frame();
    EXPECT_EQ(fire1(), (State{true, true, false}));
    frame();
    EXPECT_EQ(fire1(), (State{false, false, true}));
}

TEST_F(Buttons, TheBackButtonIsEscapeAndFiresOnce) {
    InputDriver::key(Key::Escape, true);
    frame();
    EXPECT_TRUE(Input::backButtonDown());
    EXPECT_TRUE(Input::getButtonDown("Back"));
    EXPECT_TRUE(Input::getKeyDown(Key::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    // The key is still down in this second frame, so the edge has to be gone while the held state
    // remains.
    frame();
    EXPECT_FALSE(Input::backButtonDown());
    EXPECT_TRUE(Input::getKey(Key::Escape));
    InputDriver::key(Key::Escape, false);
    frame();
    EXPECT_TRUE(Input::getKeyUp(Key::Escape));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(Buttons, EventsFedDuringAFrameShowInTheNextOne) {
    struct Presser : Behaviour {
        // Starts as true so that the test fails if onUpdate never runs.
        bool sawInOwnFrame = true;
        int frames = 0;
        void onUpdate() override {
            // Presses only in the first update, which leaves a single event whose arrival in the
            // second frame can be pinned down.
            if (++frames == 1) {
                InputDriver::key(Key::Space, true);
                sawInOwnFrame = Input::getKeyDown(Key::Space);
            }
        }
    };
    auto* p = program.world().create("presser")->addComponent<Presser>();
    frame();
    EXPECT_FALSE(p->sawInOwnFrame);
    frame();
    EXPECT_TRUE(Input::getButtonDown("Jump"));
}

TEST_F(Buttons, RawAxesReadTheArrowsAndWasdAtOnce) {
    struct Case {
        Key key;
        float horizontal, vertical;
    };
    const Case cases[] = {{Key::LeftArrow, -1, 0}, {Key::A, -1, 0}, {Key::RightArrow, 1, 0}, {Key::D, 1, 0},
                          {Key::UpArrow, 0, 1},    {Key::W, 0, 1},  {Key::DownArrow, 0, -1}, {Key::S, 0, -1}};
    for (const Case& c : cases) {
        InputDriver::key(c.key, true);
        frame();
        EXPECT_EQ(Input::getAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::getAxisRaw("Vertical"), c.vertical);
        // Releasing and running a frame brings the axis back to 0, so no case leans on the key of
        // the one before it.
        InputDriver::key(c.key, false);
        frame();
        EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0);
    }
    // Mixes an arrow with a letter key: -1 from the left arrow and +1 from D add up to 0.
    InputDriver::key(Key::LeftArrow, true);
    InputDriver::key(Key::D, true);
    frame();
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0) << "both ways at once cancel";
}

TEST_F(Buttons, SmoothedAxisRampsAtThreeUnitsPerSecondAndSnapsOnReversal) {
    InputDriver::key(Key::RightArrow, true);
    frame(0.1f);
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.3f, 1e-5f);
    frame(0.1f);
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.6f, 1e-5f);
    frame(0.5f);
    EXPECT_EQ(Input::getAxis("Horizontal"), 1.0f);
    InputDriver::key(Key::RightArrow, false);
    InputDriver::key(Key::LeftArrow, true);
    frame(0.1f);
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.3f, 1e-5f) << "reversal starts from 0, not from 1";
    InputDriver::key(Key::LeftArrow, false);
    frame(0.05f);
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.15f, 1e-5f);
    frame(1.0f);
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
}

TEST_F(Buttons, UnknownNamesReadNothingAndAreLoggedOnce) {
    frame();
    // Three rounds of reading the same unknown names must leave one log line for each name, so
    // code that polls every frame does not flood the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::getButton("Fire9"));
        EXPECT_EQ(Input::getAxis("Sideways"), 0);
    }
    EXPECT_EQ(Log::count("Input button 'Fire9' is not set up"), 1u);
    EXPECT_EQ(Log::count("Input axis 'Sideways' is not set up"), 1u);
}

} // namespace
