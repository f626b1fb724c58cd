// Launch to the first frame on the screen, from process start: the real game program is
// started as a player starts it (a window; SDL's off-screen driver on Mesa when there is no
// display) and timed until it says its first frame was shown. Before `main`, the GL context,
// the shaders and the first scene's drawing are all in the figure. Skipped, with the reason,
// where the window cannot open.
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

// Starts the program with its log echoed to a pipe, times it to the first-frame line and
// lets it end by itself (it stops after a few frames).
Launch launch(const std::filesystem::path& data) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const char* other = std::getenv("MK_LAUNCH_PROGRAM");
    std::string program = other && *other ? other : MK_PLAY_PROGRAM, frames = "3", dataArg = data.string();
    std::vector<char*> argv{program.data(), const_cast<char*>("--frames"),
                            frames.data(),  const_cast<char*>("--data"),
                            dataArg.data(), nullptr};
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
    std::vector<double> times;
    for (auto _ : state) {
        // a player's first launch: no save yet
        std::filesystem::remove_all(data);
        const Launch l = launch(data);
        if (l.ms < 0) {
            const std::string why = "the game showed no first frame (no window here?): " +
                                    l.output.substr(l.output.size() > 300 ? l.output.size() - 300 : 0);
            state.SkipWithError(why.c_str());
            break;
        }
        times.push_back(l.ms);
        state.SetIterationTime(l.ms / 1000.0);
    }
    std::filesystem::remove_all(data);
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["first_frame_ms"] = times[times.size() / 2];
    state.counters["best_ms"] = times.front();
    state.counters["worst_ms"] = times.back();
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
