// A long session, headless: one process plays the whole campaign again and again with the
// campaign bot, through the menu and the pages as a player goes, and reads its resident set
// and the heap in use after each pass. The first pass fills every cache and pool; what the
// later passes add is what a long session would keep adding.
// `--passes=N` sets the passes (default 10; the CI smoke run uses fewer); the rest goes to the
// harness.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "content/bots/CampaignBot.h"
#include "content/scenes/Install.h"
#include "content/scenes/ThemeScene.h"
#include "harness/RunBenchmarks.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Screen.h"
#include "platform/services/HeadlessRun.h"

namespace {

int gPasses = 10;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kMb = 1024.0 * 1024.0;

double residentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMb;
}

double heapInUseMb() {
    return static_cast<double>(mallinfo2().uordblks) / kMb;
}

void BM_Session(benchmark::State& state) {
    const int levels = mk::content::ThemeScene::kLevelCount;
    auto dir = std::filesystem::temp_directory_path() / "marksman-bench-session";
    std::vector<double> rss, heap;
    int complete = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        mk::Program program({dir, 1});
        mk::HeadlessRun::apply();
        mk::content::installAll(program);
        mk::Screen::setSize(1280, 720);
        program.boot();
        mk::content::CampaignBot::Plan plan;
        for (int pass = 0; pass < gPasses; ++pass)
            for (int n = 1; n <= levels; ++n) plan.levels.push_back(n);
        mk::content::CampaignBot bot(plan);
        const double limit = (plan.secondsPerLevel + 30.0) * static_cast<double>(plan.levels.size());
        double elapsed = 0;
        std::size_t measured = 0;
        rss.clear();
        heap.clear();
        while (!bot.done() && elapsed < limit) {
            bot.tick(kDt);
            program.frame(kDt);
            elapsed += kDt;
            const std::size_t passes = bot.reports().size() / static_cast<std::size_t>(levels);
            if (passes > measured && !bot.current()) {
                measured = passes;
                rss.push_back(residentMb());
                heap.push_back(heapInUseMb());
            }
        }
        complete =
            static_cast<int>(std::count_if(bot.reports().begin(), bot.reports().end(), [](const auto& r) {
                return r.outcome == mk::content::LevelReport::Outcome::Complete;
            }));
    }
    std::filesystem::remove_all(dir);
    if (rss.size() < 2) {
        state.SkipWithError("fewer than two passes finished");
        return;
    }
    state.counters["passes"] = static_cast<double>(rss.size());
    state.counters["levels_complete"] = complete;
    state.counters["rss_first_pass_mb"] = rss.front();
    state.counters["rss_second_pass_mb"] = rss[1];
    state.counters["rss_last_pass_mb"] = rss.back();
    // after the second pass: the figure a long session must keep near zero
    state.counters["rss_growth_mb"] = rss.back() - rss[1];
    state.counters["heap_second_pass_mb"] = heap[1];
    state.counters["heap_last_pass_mb"] = heap.back();
    state.counters["heap_growth_kb_per_pass"] =
        rss.size() > 2 ? (heap.back() - heap[1]) * 1024.0 / static_cast<double>(rss.size() - 2) : 0.0;
}

} // namespace

int main(int argc, char** argv) {
    mk::Log::setEchoLevel(mk::LogLevel::Error);
    benchmark::RegisterBenchmark("BM_Session", BM_Session)->Iterations(1)->Unit(benchmark::kSecond);
    return mk::bench::runBenchmarks(argc, argv, {{"--passes=", &gPasses, 2}});
}
