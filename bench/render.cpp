// The drawing of a shipped level's frame in the real window path (SDL's off-screen driver
// on Mesa when there is no display): GL calls, draw calls, state changes, uniforms and bytes
// handed to GL a frame, counted at the GL entry points. Frames of level 1 after its intro
// alternate between the grouped drawing the game uses and the plain one-draw-per-mesh
// drawing, so both are counted on the same scene in one run. Where no window can open the
// benchmark is skipped and says why.
// `--frames=N`: frames counted for each way of drawing.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GlCallCounter.h"
#include "PlayApp.h"
#include "SceneRenderer.h"
#include "harness/RunBenchmarks.h"

namespace {

int gFrames = 60;
// the level's intro is over by then (what the level screenshot test shows)
constexpr int kFirstCounted = 330;

using Drawing = mk::SceneRenderer::Drawing;

struct Tally {
    std::vector<mk::GlCallCounter::Counts> frames;

    template <typename Field> double median(Field field) const {
        std::vector<double> v;
        for (const auto& c : frames) v.push_back(static_cast<double>(c.*field));
        if (v.empty()) return 0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    template <typename Field> double most(Field field) const {
        double m = 0;
        for (const auto& c : frames) m = std::max(m, static_cast<double>(c.*field));
        return m;
    }
};

void report(benchmark::State& state, const std::string& prefix, const Tally& t) {
    using C = mk::GlCallCounter::Counts;
    state.counters[prefix + "gl_calls"] = t.median(&C::calls);
    state.counters[prefix + "draw_calls"] = t.median(&C::draws);
    state.counters[prefix + "state_changes"] = t.median(&C::states);
    state.counters[prefix + "uniform_calls"] = t.median(&C::uniforms);
    // the steady frame's upload is the largest of the counted frames, not a typical one
    state.counters[prefix + "upload_bytes"] = t.most(&C::uploadBytes);
}

void BM_LevelOneFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MK_NOTIFICATIONS", "none", 0);
    for (auto _ : state) {
        const auto data = std::filesystem::temp_directory_path() / "marksman-bench-render";
        std::filesystem::remove_all(data);
        mk::PlayOptions options;
        options.scenes = mk::PlayOptions::Scenes::Content;
        options.level = 1;
        options.dataDir = data;
        Tally batched, plain;
        bool counting = false, hooked = false;
        const int last = kFirstCounted + 2 * gFrames;
        const int code = mk::PlayApp(options, [&](const mk::DrawnFrame& f) {
                             if (counting) {
                                 auto& t = f.scene.drawing() == Drawing::Batched ? batched : plain;
                                 t.frames.push_back(mk::GlCallCounter::counts());
                             }
                             if (f.number + 1 >= kFirstCounted && !hooked) {
                                 hooked = mk::GlCallCounter::install();
                                 if (!hooked) return false;
                             }
                             counting = hooked && f.number + 1 >= kFirstCounted;
                             // the next frame is drawn the other way
                             f.scene.setDrawing(f.number % 2 ? Drawing::Batched : Drawing::PerObject);
                             mk::GlCallCounter::reset();
                             return f.number < last;
                         }).run();
        std::filesystem::remove_all(data);
        if (code != 0) {
            state.SkipWithError("no window could open (no display, and SDL's off-screen driver failed)");
            return;
        }
        if (!hooked) {
            state.SkipWithError("this GL gave no address for an entry point the counter needs");
            return;
        }
        report(state, "", batched);
        report(state, "per_object_", plain);
        state.counters["frames"] = static_cast<double>(batched.frames.size() + plain.frames.size());
    }
}
BENCHMARK(BM_LevelOneFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return mk::bench::runBenchmarks(argc, argv, {{"--frames=", &gFrames}});
}
