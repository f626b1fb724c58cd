// The GL call counter in front of a real context: each kind of call lands in its count, and
// an upload counts the bytes handed over, not the store it reserves.
#include "GlCallCounter.h"

#include <array>
#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <gtest/gtest.h>

#include "PlayApp.h"

namespace mk {
namespace {

// The GL calls run inside the callback given to PlayApp, where a context is current. The results
// leave through hooked and seen, captured by reference, and are judged after run() returns.
TEST(GlCallCounter, CountsEachKindAndTheBytesSent) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("MK_NOTIFICATIONS", "none", 1);
    const char* tmp = std::getenv("MK_TEST_TMP");
    const auto data = std::filesystem::path(tmp ? tmp : "/tmp") / "gl-call-counter-data";
    std::filesystem::remove_all(data);
    PlayOptions options;
    options.scenes = PlayOptions::Scenes::Demo;
    options.dataDir = data;
    bool hooked = false;
    GlCallCounter::Counts seen;
    const int code = PlayApp(options, [&](const DrawnFrame&) {
                         hooked = GlCallCounter::install();
                         if (!hooked) return false;
                         // Clears whatever was counted before, so the totals start with
                         // glGenBuffers below.
                         GlCallCounter::reset();
                         const std::array<unsigned char, 64> bytes{};
                         GLuint buffer = 0;
                         glGenBuffers(1, &buffer);                                        // other
                         glBindBuffer(GL_ARRAY_BUFFER, buffer);                           // state
                         glBufferData(GL_ARRAY_BUFFER, 64, bytes.data(), GL_STATIC_DRAW); // 64 bytes
                         glBufferData(GL_ARRAY_BUFFER, 256, nullptr, GL_DYNAMIC_DRAW);    // a store, no bytes
                         glBufferSubData(GL_ARRAY_BUFFER, 16, 24, bytes.data());          // 24 bytes
                         // GL silently ignores location -1, so this is a legal call that changes
                         // no uniform of the game's.
                         glUniform1i(-1, 0);                                              // uniform
                         glEnable(GL_BLEND);                                              // state
                         glDisable(GL_BLEND);                                             // state
                         // Zero vertices put nothing on the screen, yet the call still counts as a
                         // draw.
                         glDrawArrays(GL_POINTS, 0, 0);                                   // draw
                         glBindBuffer(GL_ARRAY_BUFFER, 0);                                // state
                         glDeleteBuffers(1, &buffer);                                     // other
                         // Taken before the callback returns, so GL calls made while the app
                         // closes cannot add to the totals.
                         seen = GlCallCounter::counts();
                         return false;
                     }).run();
    std::filesystem::remove_all(data);
    // This has to come before the check of hooked: with no window the callback never sets it, and
    // a skip would turn into a failure.
    if (code != 0) GTEST_SKIP() << "no window could open here (no display, no off-screen GL)";
    ASSERT_TRUE(hooked) << "this GL gave no address for an entry point the counter needs";
    // Four state calls, one uniform, one draw, three uploads and the two marked other: 4 + 1 + 1 +
    // 3 + 2 = 11.
    EXPECT_EQ(seen.calls, 11u);
    EXPECT_EQ(seen.states, 4u);
    EXPECT_EQ(seen.uniforms, 1u);
    EXPECT_EQ(seen.draws, 1u);
    EXPECT_EQ(seen.uploadBytes, 64u + 24u);
}

} // namespace
} // namespace mk
