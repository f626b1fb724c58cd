// Start-up, headless: program start (statics, preference store, content registered) to the
// first frame of the menu; and each themed scene's load with one of its levels from the menu,
// up to the end of the level's first frame (the first load and the time of each). The window's
// GL context is not in these figures. The splash movie plays on the game's clock for its file's
// length, as in the headless runner: the figure is the engine's own time, and the game seconds
// the way to the menu took (the movie's among them) are reported beside it.
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>

#include "content/look/AssetPaths.h"
#include "content/scenes/Install.h"
#include "game/session/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/media/MediaFile.h"
#include "platform/media/Mp4Length.h"
#include "platform/services/HeadlessRun.h"
#include "platform/storage/PreferenceStore.h"
#include "ui/pages/LevelselectionPage.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// the first scene waits for its configuration (a worker thread) before it opens the menu
constexpr int kBootFrameLimit = 600;

std::filesystem::path freshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("marksman-bench-startup-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Boots to the menu's first frame as a player starts the game, one who accepted the welcome
// page at an earlier start (the first launch waits on the player); the frames it took, or -1
// when the menu never came up.
int bootToMenu(mk::Program& program) {
    program.prefs().setString("IsGotWelcomeGift", "true");
    program.boot();
    int frames = 0;
    while (program.scenes().activeName() != "UI" && frames++ < kBootFrameLimit) program.frame(kDt);
    program.frame(kDt); // the menu's first frame
    return program.scenes().activeName() == "UI" ? frames : -1;
}

void BM_StartToMenu(benchmark::State& state) {
    double worst = 0;
    int bootFrames = 0;
    for (auto _ : state) {
        const auto dir = freshDir("menu");
        const auto t0 = std::chrono::steady_clock::now();
        {
            mk::Program program({dir, 1});
            mk::HeadlessRun::apply();
            mk::content::installAll(program);
            const int frames = bootToMenu(program);
            if (frames < 0) {
                state.SkipWithError("the menu never came up");
                break;
            }
            bootFrames = frames;
            const double ms = msSince(t0);
            worst = std::max(worst, ms);
            state.SetIterationTime(ms / 1000.0);
        }
        std::filesystem::remove_all(dir);
    }
    state.counters["worst_ms"] = worst;
    state.counters["frames_before_menu"] = bootFrames;
    state.counters["game_s_to_menu"] = bootFrames * kDt;
    const mk::MediaFile movie =
        mk::MediaFile::fromPath(mk::content::AssetPaths::root() / "movies/SplashVideo.mp4");
    state.counters["movie_s"] = mk::Mp4Length::seconds(movie.fd()).value_or(0);
}
BENCHMARK(BM_StartToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The lowest level of the theme with a data file, else the theme's first level.
int levelFor(const std::string& scene) {
    for (int n = 1; n <= 60; ++n) {
        if (mk::UIcontrol::levelSceneName(n) != scene) continue;
        if (std::filesystem::exists(mk::content::AssetPaths::levelFile(n))) return n;
    }
    return scene == "THEME1" ? 1 : scene == "THEME2" ? 2 : 3;
}

void BM_ThemeLoad(benchmark::State& state, std::string scene) {
    const auto dir = freshDir(scene);
    mk::Program program({dir, 1});
    mk::HeadlessRun::apply();
    mk::content::installAll(program);
    if (!program.scenes().hasScene(scene)) {
        state.SkipWithError(("no scene " + scene + " registered yet").c_str());
        return;
    }
    const int level = levelFor(scene);
    // from the menu, as a player meets it: the first load finds the program's caches as the
    // first scene and the menu left them
    if (bootToMenu(program) < 0) {
        state.SkipWithError("the menu never came up");
        return;
    }
    double worst = 0, first = -1;
    for (auto _ : state) {
        mk::UIcontrol::Levelselected = level;
        mk::LevelselectionPage::CurrentLevel = level;
        const auto t0 = std::chrono::steady_clock::now();
        program.scenes().load(scene);
        program.frame(kDt); // the level's first frame: awake, start, first layout
        const double ms = msSince(t0);
        worst = std::max(worst, ms);
        if (first < 0) first = ms;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["level"] = level;
    state.counters["first_ms"] = first;
    state.counters["worst_ms"] = worst;
    std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_ThemeLoad, THEME1, std::string("THEME1"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ThemeLoad, THEME2, std::string("THEME2"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ThemeLoad, THEME3, std::string("THEME3"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    mk::Log::setEchoLevel(mk::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
