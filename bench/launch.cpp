// Launch to the first frame on the screen, from process start: the real game program is
// started as a player starts it (a window; SDL's off-screen driver on Mesa when there is no
// display) and timed until it says its first frame was shown. Before `main`, the GL context,
// the shaders and the first scene's drawing are all in the figure. Skipped, with the reason,
// where the window cannot open.
// The yardstick, started in turn with the game: a bare program that opens the same window and
// context, clears one frame and shows it (bench/bare): what this machine's SDL and GL take
// before anything of the game runs (`bare_first_frame_ms`; `over_bare_ms` is the game's own).
// `--runs=N`: launches timed (the median is the figure). MK_LAUNCH_PROGRAM: another build of
// the game to time instead of this tree's (one run against another's, in turn on one machine).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "harness/RunBenchmarks.h"

extern char** environ;

namespace {

int gRuns = 10;
constexpr const char* kShown = "Window: first frame shown";

struct Launch {
    double ms = -1; // -1: the line never came
    int status = 0;
    std::string output;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Starts the program with its log echoed to a pipe, times it to the first-frame line and
// lets it end by itself (the game stops after a few frames, the yardstick after one).
Launch launch(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string& program = args.front();
    Launch out;
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        out.output = "could not start " + program;
        return out;
    }
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        out.output.append(buf, static_cast<std::size_t>(n));
        if (out.ms < 0 && out.output.find(kShown) != std::string::npos)
            out.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    close(fds[0]);
    waitpid(pid, &out.status, 0);
    return out;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MK_NOTIFICATIONS", "none", 0);
    setenv("MK_LOG", "info", 1);
    const auto data = std::filesystem::temp_directory_path() / "marksman-bench-launch";
    const char* other = std::getenv("MK_LAUNCH_PROGRAM");
    const std::vector<std::string> game{other && *other ? other : MK_PLAY_PROGRAM, "--frames", "3", "--data",
                                        data.string()};
    std::vector<double> times, bare;
    for (auto _ : state) {
        // a player's first launch: no save yet
        std::filesystem::remove_all(data);
        const Launch l = launch(game);
        const Launch b = launch({MK_BARE_PROGRAM});
        const Launch& failed = l.ms < 0 ? l : b;
        if (failed.ms < 0) {
            const std::string why =
                std::string(&failed == &l ? "the game" : "the bare window") +
                " showed no first frame (no window here?): " +
                failed.output.substr(failed.output.size() > 300 ? failed.output.size() - 300 : 0);
            state.SkipWithError(why.c_str());
            break;
        }
        times.push_back(l.ms);
        bare.push_back(b.ms);
        state.SetIterationTime(l.ms / 1000.0);
    }
    std::filesystem::remove_all(data);
    if (times.size() != bare.size() || times.empty()) return;
    const double gameMs = median(times), bareMs = median(bare);
    state.counters["first_frame_ms"] = gameMs;
    state.counters["best_ms"] = *std::min_element(times.begin(), times.end());
    state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["bare_first_frame_ms"] = bareMs;
    state.counters["over_bare_ms"] = gameMs - bareMs;
}

void registerLaunch() {
    benchmark::RegisterBenchmark("BM_LaunchToFirstFrame", BM_LaunchToFirstFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(gRuns);
}

} // namespace

int main(int argc, char** argv) {
    return mk::bench::runBenchmarks(argc, argv, {{"--runs=", &gRuns}}, registerLaunch);
}
