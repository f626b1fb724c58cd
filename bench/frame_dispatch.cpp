// Frame dispatch cost: 10,000 live behaviours with a frame update, against the floor of
// a plain loop of virtual calls doing the same work, and heap allocations per steady frame.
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

namespace {
std::atomic<long> gAllocations{0};
}

// Counting every allocation means replacing the global operators; GCC sees the malloc
// behind our new and warns when it inlines the matching delete.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kBehaviours = 10000;
long gSink = 0;

struct Ticker : mk::Behaviour {
    long value = 1;
    void onUpdate() override { gSink += value; }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};
struct PlainTicker : PlainBase {
    long value = 1;
    void update() override { gSink += value; }
};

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
    std::vector<std::unique_ptr<PlainBase>> plain;
    for (int i = 0; i < kBehaviours; ++i) plain.push_back(std::make_unique<PlainTicker>());
    auto plainLoop = [&] {
        for (auto& p : plain) p->update();
        benchmark::ClobberMemory();
    };
    const float dt = 1.0f / 60.0f;
    program.runFrames(10, dt); // starts done, lists warm

    long before = gAllocations.load();
    program.runFrames(100, dt);
    double allocsPerFrame = static_cast<double>(gAllocations.load() - before) / 100.0;

    for (auto _ : state) program.frame(dt);

    const int rounds = 300;
    double engine = secondsFor(rounds, [&] { program.frame(dt); });
    double floor = secondsFor(rounds, plainLoop);
    state.counters["allocs_per_frame"] = allocsPerFrame;
    state.counters["ratio_to_virtual_loop"] = engine / floor;
    state.counters["frame_us"] = engine / rounds * 1e6;
    state.counters["virtual_loop_us"] = floor / rounds * 1e6;
    benchmark::DoNotOptimize(gSink);
}
BENCHMARK(BM_FrameDispatch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
