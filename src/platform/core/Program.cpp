#include "platform/core/Program.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PreferenceStore.h"

namespace mk {

Program* Program::current_ = nullptr;

Program& Program::current() {
    assert(current_ && "no program is running");
    return *current_;
}

Program::Program(ProgramOptions options) : options_(std::move(options)), scenes_(world_), resources_(world_) {
    if (current_) {
        // Two runs at once would share every static; refuse loudly even in release builds.
        std::fputs("marksman: a second Program was started while one is running\n", stderr);
        std::abort();
    }
    current_ = this;
    Log::clear();
    StaticReset::resetAll();
    Random::seed(options_.seed);
    if (options_.dataDir.empty()) options_.dataDir = std::filesystem::temp_directory_path() / "marksman-data";
    // The store's file, its logs, backup and moved-aside copies all start with this name.
    constexpr const char* kPrefsFile = "prefs.sqlite";
    dataDir_ = std::make_unique<DataDirectory>(options_.dataDir);
    dataDir_->reserve(kPrefsFile);
    prefs_ = std::make_unique<PreferenceStore>(options_.dataDir / kPrefsFile);
    scenes_.setBeforeUnload([this] {
        clock_.restartFixedSteps();
        forEachSystem([](EngineSystem& s) { s.beforeSceneUnload(); });
    });
    scenes_.setAfterUnload([this] { forEachSystem([](EngineSystem& s) { s.afterSceneUnload(); }); });
}

Program::~Program() {
    // Behaviours may still reach systems and prefs from on destroy, so they go first.
    forEachSystem([](EngineSystem& s) { s.beforeSceneUnload(); });
    world_.destroyAll();
    systems_.clear();
    prefs_.reset();
    current_ = nullptr;
}

void Program::boot() {
    if (scenes_.sceneCount() == 0) return;
    scenes_.load(0);
    // The launch got going with the store read cleanly: worth keeping a copy of, away from the frames.
    prefs_->startBackup();
}

void Program::sortSystems() {
    systemsDirty_ = false;
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a.second->order() < b.second->order(); });
}

// The frame, in order. This is the one place the order is written down:
//   1. the clock advances: unscaled Δt as given, scaled Δt = min(Δt, 1/3 s) × time scale
//   2. systems: beginFrame (input)
//   3. at start, for every behaviour enabled since the last time starts ran
//   4. physics steps, one per whole 0.02 s of scaled time (none while the time scale is 0,
//      at most 8 a frame); each: at start for newcomers, onFixedStep of every live
//      behaviour, systems' fixedStep (the simulation), systems' afterFixedStep (trigger
//      and collision contacts), then routines waiting for a physics step
//   5. at start for newcomers, then onUpdate of every live behaviour
//   6. delayed calls that are due, then routines whose wait is over
//   7. onLateUpdate of every live behaviour
//   8. systems: endFrame (what the front end draws and plays)
//   9. end of frame: deferred and due destroys, then a requested or finished scene load,
//      then the lists are compacted
void Program::frame(float dt) {
    // Changes a full disk kept in memory are written once space returns, with no change to wait for.
    prefs_->retryIfDue();
    scenes_.setInFrame(true);
    if (systemsDirty_) sortSystems();
    clock_.beginFrame(dt);
    forEachSystem([](EngineSystem& s) { s.beginFrame(); });
    world_.runStarts();
    const int steps = clock_.takeFixedSteps(8);
    for (int i = 0; i < steps; ++i) {
        clock_.beginFixedStep();
        world_.runStarts();
        world_.runFixedStep();
        forEachSystem([](EngineSystem& s) { s.fixedStep(Clock::kFixedDeltaTime); });
        forEachSystem([](EngineSystem& s) { s.afterFixedStep(); });
        world_.routines().tickFixedStep(clock_.fixedStepCount());
        clock_.endFixedStep();
    }
    world_.runStarts();
    world_.runUpdate();
    world_.delayedCalls().runDue(clock_.time());
    world_.routines().tickFrame(clock_.frameCount(), clock_.time(), clock_.unscaledTime());
    world_.runLateUpdate();
    forEachSystem([](EngineSystem& s) { s.endFrame(); });
    world_.endOfFrame(clock_.time());
    scenes_.setInFrame(false);
    scenes_.endOfFrame();
}

void Program::runFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) frame(dt);
}

void Program::runFor(float seconds, float dt) {
    double end = clock_.unscaledTime() + static_cast<double>(seconds) - 1e-6;
    while (clock_.unscaledTime() < end) frame(dt);
}

} // namespace mk
