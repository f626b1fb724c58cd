/*
 * Records a short session through a real Window and reads it back, first as raw records and then
 * as a replay in a second window. Pushed SDL events are picked up by the window's pump, and a
 * SessionTape around each frame either writes them through a ReplayWriter or feeds them back from
 * a ReplayReader. Both tests start from the same three recorded frames, so their expected frame
 * numbers, 0 to 2, follow from the order of pushes in record(). Input, screen size and focus are
 * read from shared current state, so a window and its tape must be set up before frames run.
 */
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

#include "ReplayReader.h"
#include "ReplayWriter.h"
#include "SessionTape.h"
#include "Window.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AppLifecycle.h"
#include "support/TestProgram.h"

namespace mk {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. A failed
// ASSERT leaves just this helper, and the calling test goes on.
void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}
void mouseAt(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
}
void leftButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
}
void keyZ(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = SDLK_z;
    push(e);
}
void focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
}

// The window's own input path, headless: SDL events pushed as a player's mouse and keys make them.
class WindowRecording : public ::testing::Test {
protected:
    // The driver is chosen before SDL starts; SDL_Init(0) itself starts no subsystem.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        file_ = temp_.path() / "window.rec";
    }
    // Runs after the test body's locals are gone, so each Window is destroyed before SDL shuts
    // down.
    void TearDown() override { SDL_Quit(); }

    // A frame as the window's loop runs it: events pumped, then the tape, the frame, the digest.
    static void frame(Window& window, SessionTape& tape, Program& program) {
        // Pumping first makes events pushed before this call belong to this frame. The program and
        // afterFrame get the same dt, the one the tape returns, rather than kDt directly.
        window.pumpEvents();
        ASSERT_TRUE(tape.beforeFrame());
        const float dt = tape.step(kDt);
        program.frame(dt);
        ASSERT_TRUE(tape.afterFrame(program, dt));
    }

    // Three frames of a player: the mouse pressed at (100, 30) of the window, Z and a focus
    // loss, the window made larger, the mouse let go.
    void record() {
        test::TestProgram program;
        Window window("recording", 320, 180, true);
        ASSERT_TRUE(window.ok());
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(file_, error)) << error;
        ReplayReader::Header start;
        start.program = "marksman-play";
        // Read after the window opens, so the header holds its starting size, 320 x 180.
        start.width = Screen::width();
        start.height = Screen::height();
        writer.header(start, program->prefs(), program->dataDir());
        // A writer and no reader makes this tape record; the replay test passes them the other way
        // round.
        SessionTape tape(&writer, nullptr);
        tape.attach();
        mouseAt(100, 30);
        leftButton(true, 100, 30);
        frame(window, tape, *program);
        keyZ(true);
        focusLost();
        frame(window, tape, *program);
        // Resized after two frames have run, so the new size and the button's release both land in
        // frame 2.
        window.resize(400, 200);
        leftButton(false, 100, 30);
        frame(window, tape, *program);
        // Closed here because the tests open the same file for reading as soon as record()
        // returns.
        writer.close();
    }

    test::TempDir temp_;
    std::filesystem::path file_;
};

TEST_F(WindowRecording, KeepsThePlayersOwnMouseKeysAndWindowAtTheirFrames) {
    record();
    ReplayReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(file_, error)) << error;
    EXPECT_EQ(reader.header().width, 320);
    EXPECT_EQ(reader.header().height, 180);
    std::vector<ReplayReader::Record> inputs;
    bool sawFocus = false, sawSize = false;
    for (auto r = reader.next(); r.kind != ReplayReader::Record::Kind::End; r = reader.next()) {
        using K = ReplayReader::Record::Kind;
        if (r.kind == K::Input) inputs.push_back(r);
        if (r.kind == K::Lifecycle) {
            // Frames count from 0, so the focus loss pushed before the second frame carries 1.
            EXPECT_EQ(r.frame, 1u);
            EXPECT_EQ(r.command, static_cast<int>(AppLifecycle::Event::FocusLost));
            sawFocus = true;
        }
        if (r.kind == K::Screen) {
            EXPECT_EQ(r.frame, 2u);
            // A Screen record carries the width in command and the height in argument.
            EXPECT_EQ(r.command, 400);
            EXPECT_EQ(r.argument, 200);
            sawSize = true;
        }
    }
    EXPECT_TRUE(reader.error().empty()) << reader.error();
    EXPECT_TRUE(sawFocus);
    EXPECT_TRUE(sawSize);
    // Without this, the loop below would pass on an empty list.
    ASSERT_FALSE(inputs.empty());
    for (const auto& r : inputs)
        EXPECT_EQ(r.input.source, TouchSource::Device) << "the player's, not a bot's";
    // Finds the first input of a type. The down flag is compared only for mouse buttons and keys,
    // so the false passed for MouseMove has no effect. If nothing matches, the test is marked
    // failed and an empty record is returned so the remaining checks still run.
    const auto at = [&](InputEvent::Type type, bool down) {
        for (const auto& r : inputs)
            if (r.input.type == type &&
                (type != InputEvent::Type::MouseButton && type != InputEvent::Type::Key
                     ? true
                     : r.input.down == down))
                return r;
        ADD_FAILURE() << "no event of type " << static_cast<int>(type);
        return ReplayReader::Record{};
    };
    const auto move = at(InputEvent::Type::MouseMove, false);
    EXPECT_EQ(move.frame, 0u);
    EXPECT_FLOAT_EQ(move.input.position.x, 100.0f);
    // SDL counts y from the top and the recorded position from the bottom: 180 - 30 = 150.
    EXPECT_FLOAT_EQ(move.input.position.y, 150.0f) << "pixels from the bottom of a 180 high window";
    EXPECT_EQ(at(InputEvent::Type::MouseButton, true).frame, 0u);
    EXPECT_EQ(at(InputEvent::Type::Key, true).frame, 1u);
    EXPECT_EQ(at(InputEvent::Type::Key, true).input.key, Key::Z);
    EXPECT_EQ(at(InputEvent::Type::MouseButton, false).frame, 2u);
}

TEST_F(WindowRecording, ReplaysInTheWindowWithThePlayersHandsUnheard) {
    record();
    test::TestProgram program;
    ReplayReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(file_, error)) << error;
    // Opened at the recorded starting size, so the later change to 400 x 200 can only come from
    // the recording.
    Window window("replay", reader.header().width, reader.header().height, true);
    ASSERT_TRUE(window.ok());
    window.followRecording();
    SessionTape tape(nullptr, &reader);
    tape.attach();
    auto& input = InputSystem::current();
    // the player moves and presses elsewhere while the replay plays: none of it reaches the game
    mouseAt(10, 10);
    leftButton(false, 10, 10);
    frame(window, tape, *program);
    EXPECT_TRUE(input.mouseDown(0));
    EXPECT_FLOAT_EQ(input.mousePosition().x, 100.0f);
    EXPECT_FLOAT_EQ(input.mousePosition().y, 150.0f);
    // A live release of Z in the very frame where the recording presses it; the key must still
    // read as down.
    keyZ(false);
    frame(window, tape, *program);
    EXPECT_TRUE(input.keyDown(Key::Z));
    EXPECT_FALSE(AppLifecycle::current().focused());
    // The recorded resize belongs to the third frame, so the width must not have changed yet.
    EXPECT_EQ(Screen::width(), 320);
    frame(window, tape, *program);
    EXPECT_TRUE(input.mouseUp(0));
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 200);
    // beforeFrame() returns false once the recording has run out; the empty fault shows that this
    // was its normal end.
    EXPECT_FALSE(tape.beforeFrame()) << "three frames recorded, three replayed";
    EXPECT_TRUE(tape.fault().empty()) << tape.fault();
}

} // namespace
} // namespace mk
