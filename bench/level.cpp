// A level as the bot plays it, headless: every shipped level whose scene is registered runs
// for a few thousand frames of 1/60 s with content::AutoPlayer at the trigger. Per level:
// median, 99th percentile and worst frame (logic + physics; the worst also in the thread's
// CPU time), the worst shot frame, and heap
// allocations per frame of play, over all frames and over shot frames alone.
// `--frames=N` shortens the run (the CI smoke run uses it); the rest goes to the harness.
// With MK_ALLOC_TRACE set, every allocation in play writes its stack to standard error,
// followed by a line naming the level and frame.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "content/bots/AutoPlayer.h"
#include "content/look/AssetPaths.h"
#include "content/scenes/Install.h"
#include "game/session/UIcontrol.h"
#include "harness/RunBenchmarks.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Screen.h"
#include "platform/services/HeadlessRun.h"
#include "support/AllocationCounter.h"
#include "support/PlantedAllocations.h"
#include "ui/pages/LevelselectionPage.h"

namespace {

int gFrames = 3000;
// The load frame and the level's first frames (starts, first layout) may allocate.
constexpr int kWarmFrames = 5;
constexpr float kDt = 1.0f / 60.0f;

// The thread's own CPU time: a frame that lost its processor to another program on a shared
// machine shows in the wall time, not here.
double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct FrameSample {
    double us;
    double cpuUs;
    long allocs;
    long pooled; // the physics library's blocks from the slabs
    bool shot;
};

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Plays `level` from its scene's load for up to gFrames frames, the bot at the trigger when
// `shooting`; the frames of play after the warm-up ones, or nothing when the scene is missing.
std::vector<FrameSample> playLevel(int level, bool shooting, int& shots) {
    auto dir = std::filesystem::temp_directory_path() / ("marksman-bench-level-" + std::to_string(level));
    std::filesystem::remove_all(dir);
    std::vector<FrameSample> samples;
    mk::Program program({dir, 1});
    mk::HeadlessRun::apply();
    mk::content::installAll(program);
    const std::string scene = mk::UIcontrol::levelSceneName(level);
    if (!program.scenes().hasScene(scene)) return samples;
    mk::UIcontrol::Levelselected = level;
    mk::LevelselectionPage::CurrentLevel = level;
    program.scenes().load(scene);
    mk::content::AutoPlayer bot;
    const auto tick = [&] {
        if (shooting) bot.tick(kDt);
    };
    for (int i = 0; i < kWarmFrames; ++i) {
        tick();
        program.frame(kDt);
    }
    samples.reserve(static_cast<std::size_t>(gFrames));
    const bool tracing = std::getenv("MK_ALLOC_TRACE") != nullptr;
    mk::test::AllocationCounter::traceToStderr(tracing);
    mk::test::AllocationCounter::start();
    for (int i = 0; i < gFrames && !mk::UIcontrol::Levelfinished; ++i) {
        const int firedBefore = bot.shotsFired();
        tick();
        const int scoreBefore = mk::UIcontrol::Score;
        const long allocsBefore = mk::test::AllocationCounter::count();
        const long pooledBefore = mk::test::AllocationCounter::pooled();
        const double c0 = threadCpuUs();
        const auto t0 = std::chrono::steady_clock::now();
        program.frame(kDt);
        const auto t1 = std::chrono::steady_clock::now();
        const double c1 = threadCpuUs();
        const long allocs = mk::test::AllocationCounter::count() - allocsBefore;
        const long pooled = mk::test::AllocationCounter::pooled() - pooledBefore;
        if (tracing && allocs > 0)
            std::fprintf(stderr, "=== level %d frame %d: %ld allocations\n", level, i, allocs);
        // A frame that fires or scores: the bullet, holes, effects and pop-ups start there.
        const bool shot = bot.shotsFired() != firedBefore || mk::UIcontrol::Score != scoreBefore;
        // The frame that finishes the level opens its pages, which may allocate.
        if (mk::UIcontrol::Levelfinished) break;
        samples.push_back(
            {std::chrono::duration<double, std::micro>(t1 - t0).count(), c1 - c0, allocs, pooled, shot});
    }
    mk::test::AllocationCounter::stop();
    mk::test::AllocationCounter::traceToStderr(false);
    shots = bot.shotsFired();
    std::filesystem::remove_all(dir);
    return samples;
}

void report(benchmark::State& state, const std::vector<FrameSample>& samples, int shots) {
    std::vector<double> all, shotTimes;
    double worstCpu = 0, worstShotCpu = 0;
    long allocs = 0, shotAllocs = 0, worstAllocs = 0, pooled = 0;
    for (const FrameSample& s : samples) {
        all.push_back(s.us);
        allocs += s.allocs;
        pooled += s.pooled;
        worstAllocs = std::max(worstAllocs, s.allocs);
        worstCpu = std::max(worstCpu, s.cpuUs);
        if (s.shot) {
            worstShotCpu = std::max(worstShotCpu, s.cpuUs);
            shotTimes.push_back(s.us);
            shotAllocs += s.allocs;
        }
    }
    const auto perFrame = [](long n, std::size_t frames) {
        return frames ? static_cast<double>(n) / static_cast<double>(frames) : 0.0;
    };
    state.counters["frames"] = static_cast<double>(all.size());
    state.counters["shots"] = shots;
    state.counters["median_us"] = percentile(all, 0.5);
    state.counters["p99_us"] = percentile(all, 0.99);
    const auto worst = std::max_element(all.begin(), all.end());
    state.counters["worst_us"] = all.empty() ? 0 : *worst;
    // which frame of play it was (after the warm-up frames), to find it again in a profile
    state.counters["worst_at"] = all.empty() ? 0 : static_cast<double>(worst - all.begin());
    state.counters["worst_shot_us"] =
        shotTimes.empty() ? 0 : *std::max_element(shotTimes.begin(), shotTimes.end());
    state.counters["worst_cpu_us"] = worstCpu;
    state.counters["worst_shot_cpu_us"] = worstShotCpu;
    state.counters["allocs_per_frame"] = perFrame(allocs, all.size());
    state.counters["allocs_per_shot_frame"] = perFrame(shotAllocs, shotTimes.size());
    state.counters["most_allocs_in_a_frame"] = static_cast<double>(worstAllocs);
    // not the heap: blocks the physics library takes from the slabs as pieces join it
    state.counters["physics_blocks_per_frame"] = perFrame(pooled, all.size());
}

void BM_Level(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<FrameSample> samples;
    int shots = 0;
    for (auto _ : state) {
        samples = playLevel(level, true, shots);
        if (samples.empty()) {
            state.SkipWithError(("no scene or no frames for level " + std::to_string(level)).c_str());
            return;
        }
    }
    report(state, samples, shots);
}

// Level 2 (a row of bottles) rewritten with `count` bottles in rows across the range, in a
// copy of the assets that the game reads while MK_ASSETS_DIR names it.
class ManyBottles {
public:
    explicit ManyBottles(int count)
        : root_(std::filesystem::temp_directory_path() /
                ("marksman-bench-bottles-" + std::to_string(count))) {
        std::filesystem::remove_all(root_);
        std::filesystem::copy(mk::content::AssetPaths::root(), root_,
                              std::filesystem::copy_options::recursive);
        std::string spawners;
        for (int i = 0; i < count; ++i) {
            // 25 to a row, 0.6 apart; a row every 1.5 further out
            char line[128];
            std::snprintf(line, sizeof line, "%s{\"type\": \"Bottle\", \"position\": [%.2f, 0.9, %.1f]}",
                          i ? ",\n    " : "", -7.2 + 0.6 * (i % 25), 14.0 + 1.5 * (i / 25));
            spawners += line;
        }
        std::FILE* f = std::fopen((root_ / "levels" / "level002.json").c_str(), "w");
        if (f) {
            std::fprintf(
                f, "{\"level\": 2, \"targetScore\": 30, \"bullets\": 7,\n  \"spawners\": [\n    %s\n  ]}\n",
                spawners.c_str());
            std::fclose(f);
        }
        setenv("MK_ASSETS_DIR", root_.c_str(), 1);
    }
    ~ManyBottles() {
        unsetenv("MK_ASSETS_DIR");
        std::filesystem::remove_all(root_);
    }
    ManyBottles(const ManyBottles&) = delete;
    ManyBottles& operator=(const ManyBottles&) = delete;

private:
    std::filesystem::path root_;
};

double medianUs(const std::vector<FrameSample>& samples) {
    std::vector<double> us;
    for (const FrameSample& s : samples) us.push_back(s.us);
    return percentile(us, 0.5);
}

// Idle targets (no shot fired): the frame of a level with this many bottles, and what each
// bottle past the first ten adds, both measured in this run.
void BM_ManyTargets(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr int kFew = 10;
    std::vector<FrameSample> many, few;
    int shots = 0;
    for (auto _ : state) {
        {
            ManyBottles level(kFew);
            few = playLevel(2, false, shots);
        }
        ManyBottles level(count);
        many = playLevel(2, false, shots);
        if (many.empty() || few.empty()) {
            state.SkipWithError("the generated level did not play");
            return;
        }
    }
    report(state, many, shots);
    state.counters["targets"] = count;
    state.counters["median_us_at_10"] = medianUs(few);
    state.counters["us_per_idle_target"] = (medianUs(many) - medianUs(few)) / (count - kFew);
}
BENCHMARK(BM_ManyTargets)->Arg(250)->Iterations(1)->Unit(benchmark::kMicrosecond);

void registerLevels() {
    std::vector<int> levels;
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator(mk::content::AssetPaths::root() / "levels", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("level", 0) == 0 && e.path().extension() == ".json")
            levels.push_back(std::atoi(name.c_str() + 5));
    }
    std::sort(levels.begin(), levels.end());
    for (int n : levels)
        if (n > 0)
            benchmark::RegisterBenchmark("BM_Level", BM_Level)
                ->Arg(n)
                ->Iterations(1)
                ->Unit(benchmark::kMicrosecond);
}

// A figure of 0 allocations means something only from a counter that sees every path.
bool counterSeesEveryKind() {
    bool all = true;
    for (const mk::test::PlantedAllocation& p : mk::test::plantedAllocations()) {
        if (!mk::test::counterSees(p)) {
            std::fprintf(stderr, "bench_level: the allocation counter missed a planted %s\n", p.kind);
            all = false;
        }
    }
    return all;
}

} // namespace

int main(int argc, char** argv) {
    mk::Log::setEchoLevel(mk::LogLevel::Error);
    if (!counterSeesEveryKind()) return 1;
    registerLevels();
    return mk::bench::runBenchmarks(argc, argv, {{"--frames=", &gFrames}});
}
