#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace mk {

class PreferenceStore;
class DataDirectory;

struct ProgramOptions {
    /// The app's persistent data directory (preference store, downloads).
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
};

/// One run of the game: statics at their program-start values, the world, the clock,
/// scenes, resources, the preference store and the engine systems. One exists at a time.
class Program {
public:
    explicit Program(ProgramOptions options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    static Program& current();
    static Program* currentOrNull() { return current_; }

    /// Loads the scene with build index 0, if one is registered.
    void boot();
    /// One frame of `dt` unscaled seconds.
    void frame(float dt);
    void runFrames(int frames, float dt);
    /// Runs frames of `dt` until `seconds` of unscaled time have passed.
    void runFor(float seconds, float dt);

    World& world() { return world_; }
    Clock& clock() { return clock_; }
    SceneManager& scenes() { return scenes_; }
    Resources& resources() { return resources_; }
    PreferenceStore& prefs() { return *prefs_; }
    DataDirectory& dataDir() { return *dataDir_; }
    const ProgramOptions& options() const { return options_; }

    /// The system of type S, made on first use with S(Program&).
    template <class S> S& system();
    template <class S> S* findSystem() const;

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void sortSystems();
    // By index: a hook may create a system, which appends (the sort waits for the next frame).
    template <class Fn> void forEachSystem(Fn&& fn) {
        for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i].second);
    }
    ProgramOptions options_;
    Clock clock_;
    World world_;
    SceneManager scenes_;
    Resources resources_;
    std::unique_ptr<DataDirectory> dataDir_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    bool quitRequested_ = false;
    bool systemsDirty_ = false;
    static Program* current_;
};

template <class S> S* Program::findSystem() const {
    for (const auto& [type, sys] : systems_)
        if (type == std::type_index(typeid(S))) return static_cast<S*>(sys.get());
    return nullptr;
}

template <class S> S& Program::system() {
    if (S* s = findSystem<S>()) return *s;
    auto made = std::make_unique<S>(*this);
    S* raw = made.get();
    systems_.emplace_back(std::type_index(typeid(S)), std::move(made));
    systemsDirty_ = true;
    return *raw;
}

} // namespace mk
