#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace mk {

class Component;
class World;

/// Progress of an asynchronous scene load. Progress climbs to 0.9 while loading and
/// reaches 1 when the scene has replaced the old one.
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// The scene could not be loaded (it is not registered); such a load never completes.
    bool failed() const { return failed_; }
    /// While false, the load stops at 0.9 and waits.
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

/// Scenes by name and build index, and their loading. A load replaces every object
/// that is not kept across loads; listeners hear of it once the new scene's objects exist.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    using Listener = std::function<void(const std::string& sceneName)>;

    explicit SceneManager(World& world) : world_(world) {}

    void registerScene(std::string name, int buildIndex, Builder builder);
    bool hasScene(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }

    /// Loads at the end of the current frame (at once when called outside a frame).
    /// An unknown scene is logged and ignored.
    void load(std::string_view name);
    void load(int buildIndex);
    /// Starts an asynchronous load; progress advances once a frame.
    std::shared_ptr<SceneLoad> loadAsync(std::string_view name);

    const std::string& activeName() const { return activeName_; }
    int activeBuildIndex() const { return activeIndex_; }

    /// The listener lives as long as `owner` does.
    void addLoadedListener(const Component& owner, Listener listener);
    /// Progress added to an asynchronous load each frame (tests slow it down or speed it up).
    void setAsyncStepPerFrame(float step) { asyncStep_ = step; }

    // ---- driven by Program ----
    void setInFrame(bool in) { inFrame_ = in; }
    /// Runs before a load destroys the old scene (engine systems let go of its objects).
    void setBeforeUnload(std::function<void()> hook) { beforeUnload_ = std::move(hook); }
    /// Runs once the old scene's objects are gone, before the new scene is built.
    void setAfterUnload(std::function<void()> hook) { afterUnload_ = std::move(hook); }
    void endOfFrame();

private:
    struct Entry {
        std::string name;
        int index;
        Builder builder;
    };
    struct ListenerEntry {
        ObjectId owner;
        Listener fn;
    };
    const Entry* findByName(std::string_view name) const;
    const Entry* findByIndex(int index) const;
    void perform(const Entry& e);

    World& world_;
    std::vector<Entry> scenes_;
    std::vector<ListenerEntry> listeners_;
    const Entry* pending_ = nullptr;
    std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
    std::string activeName_;
    int activeIndex_ = -1;
    int nextSceneId_ = 1;
    std::function<void()> beforeUnload_;
    std::function<void()> afterUnload_;
    float asyncStep_ = 0.15f;
    bool inFrame_ = false;
};

} // namespace mk
