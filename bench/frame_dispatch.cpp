// Frame dispatch cost: 10,000 live behaviours with a frame update, against the floor of
// a plain loop of virtual calls doing the same work, and heap allocations per steady frame.
// The yardstick's classes are in yardstick/PlainTicker.cpp, out of this file's sight: the
// loop below compiles to a load of the vtable and an indirect `call *0x10(%rax)` per object
// under GCC 12 and clang at -O2 (checked with objdump -d; with the classes in this file
// GCC turned it into a bare add and the ratio compared a real call with none).
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Program.h"
#include "support/AllocationCounter.h"
#include "yardstick/PlainTicker.h"

namespace {

constexpr int kBehaviours = 10000;
long gSink = 0;

struct Ticker : mk::Behaviour {
    long value = 1;
    void onUpdate() override { gSink += value; }
};

// Out of line and aligned like the engine's loop (World::dispatch), so neither side's figure
// depends on where the linker happens to put it: a call loop straddling two 64-byte blocks
// of code ran a fifth slower on this machine's CPUs.
[[gnu::noinline, gnu::aligned(64)]] void
updateAll(const std::vector<std::unique_ptr<mk::bench::PlainBase>>& plain) {
    for (const auto& p : plain) p->update();
}

template <class Fn> double secondsFor(int rounds, Fn&& fn) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_FrameDispatch(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "marksman-bench-dispatch";
    std::filesystem::remove_all(dir);
    mk::Program program({dir, 1});
    for (int i = 0; i < kBehaviours; ++i) program.world().create("t")->addComponent<Ticker>();
    std::vector<std::unique_ptr<mk::bench::PlainBase>> plain;
    for (int i = 0; i < kBehaviours; ++i) plain.push_back(mk::bench::makePlainTicker(gSink));
    auto plainLoop = [&] {
        updateAll(plain);
        benchmark::ClobberMemory();
    };
    const float dt = 1.0f / 60.0f;
    program.runFrames(10, dt); // starts done, lists warm

    mk::test::AllocationCounter::start();

    long before = mk::test::AllocationCounter::count();
    program.runFrames(100, dt);
    double allocsPerFrame = static_cast<double>(mk::test::AllocationCounter::count() - before) / 100.0;

    for (auto _ : state) program.frame(dt);

    // Turn about, keeping each side's best: on a shared machine the least disturbed rounds
    // are the ones that say what the code costs. Slow spells of a few tens of milliseconds
    // that hit one side (seen on a loaded machine) are outlasted by turning about longer.
    const int rounds = 50;
    double engine = 1e9, floor = 1e9;
    for (int rep = 0; rep < 36; ++rep) {
        engine = std::min(engine, secondsFor(rounds, [&] { program.frame(dt); }));
        floor = std::min(floor, secondsFor(rounds, plainLoop));
    }
    state.counters["allocs_per_frame"] = allocsPerFrame;
    state.counters["ratio_to_virtual_loop"] = engine / floor;
    state.counters["frame_us"] = engine / rounds * 1e6;
    state.counters["virtual_loop_us"] = floor / rounds * 1e6;
    benchmark::DoNotOptimize(gSink);
}
BENCHMARK(BM_FrameDispatch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
