// The grouped drawing of a shipped level's frame against the plain one-draw-per-mesh drawing
// of the same frame: the same picture, in far fewer GL calls.
#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "GlCallCounter.h"
#include "PlayApp.h"
#include "SceneRenderer.h"

namespace mk {
namespace {

using Drawing = SceneRenderer::Drawing;

std::vector<unsigned char> pixels(int width, int height) {
    std::vector<unsigned char> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

struct Compared {
    std::size_t differing = 0; // pixels off by more than a rounding step in some channel
    std::size_t pixels = 0;
    std::size_t coloured = 0; // pixels that are not the clear colour's black
};

Compared compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    Compared c;
    c.pixels = a.size() / 4;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        bool off = false;
        for (std::size_t k = 0; k < 3; ++k) off = off || std::abs(int(a[i + k]) - int(b[i + k])) > 6;
        c.differing += off;
        c.coloured += (a[i] | a[i + 1] | a[i + 2]) != 0;
    }
    return c;
}

// Both screen shapes a player meets: what is culled as off-screen depends on the view's width.
struct Shape {
    int width, height;
};

class BatchedDrawing : public ::testing::TestWithParam<Shape> {};

TEST_P(BatchedDrawing, LevelOneLooksTheSameInFewerCalls) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("MK_NOTIFICATIONS", "none", 1);
    const char* tmp = std::getenv("MK_TEST_TMP");
    const Shape shape = GetParam();
    const auto data =
        std::filesystem::path(tmp ? tmp : "/tmp") / ("batched-drawing-data-" + std::to_string(shape.width));
    std::filesystem::remove_all(data);
    PlayOptions options;
    options.scenes = PlayOptions::Scenes::Content;
    options.level = 1;
    options.dataDir = data;
    options.width = shape.width;
    options.height = shape.height;
    // a frame of play after the intro, the rain's rings filled over frames drawn the game's way
    constexpr int kFrame = 360;
    Compared seen;
    GlCallCounter::Counts batched, plain;
    bool reached = false;
    const int code = PlayApp(options, [&](const DrawnFrame& f) {
                         if (f.number < kFrame) return true;
                         reached = GlCallCounter::install();
                         const auto grouped = pixels(f.width, f.height);
                         GlCallCounter::reset();
                         f.redraw();
                         batched = GlCallCounter::counts();
                         EXPECT_EQ(compare(grouped, pixels(f.width, f.height)).differing, 0u)
                             << "drawn twice the same way, a frame is the same";
                         f.scene.setDrawing(Drawing::PerObject);
                         GlCallCounter::reset();
                         f.redraw();
                         plain = GlCallCounter::counts();
                         seen = compare(grouped, pixels(f.width, f.height));
                         f.scene.setDrawing(Drawing::Batched);
                         return false;
                     }).run();
    std::filesystem::remove_all(data);
    if (code != 0) GTEST_SKIP() << "no window could open here (no display, no off-screen GL)";
    ASSERT_TRUE(reached) << "the level's frame was never drawn, or the counter could not hook GL";
    EXPECT_GT(seen.coloured, seen.pixels / 2) << "the frame shows the level";
    // The grouped drawing applies the model matrix in the shader rather than on the CPU,
    // draws opaque meshes in another order and works the rain out on the GPU: a rounding
    // step on a few edge pixels at most (a handful; the rain left out is 30k at 1280x720).
    EXPECT_LT(seen.differing, seen.pixels / 20000)
        << seen.differing << " of " << seen.pixels << " pixels differ";
    EXPECT_LT(batched.draws, plain.draws);
    EXPECT_LT(batched.calls, plain.calls);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BatchedDrawing, ::testing::Values(Shape{1280, 720}, Shape{2400, 1080}),
                         [](const auto& shot) {
                             return std::to_string(shot.param.width) + "x" +
                                    std::to_string(shot.param.height);
                         });

} // namespace
} // namespace mk
