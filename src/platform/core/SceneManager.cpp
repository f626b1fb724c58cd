/*
 * Keeps a table of scene builders and replaces the world's contents with the scene asked for. A
 * plain load runs at once outside a frame, or leaves its request in pending_ until endOfFrame().
 * Asynchronous loads queue up and are advanced there too. Both routes end in perform(), which
 * tears down the old scene, runs the builder and then tells the listeners whose owners still
 * exist.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace mk {

void SceneManager::registerScene(std::string name, int buildIndex, Builder builder) {
    for (Entry& e : scenes_)
        if (e.name == name) {
            // A name registered again keeps its place in the table and takes the new index and
            // builder.
            e.index = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    scenes_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::hasScene(std::string_view name) const {
    return findByName(name) != nullptr;
}

const SceneManager::Entry* SceneManager::findByName(std::string_view name) const {
    for (const Entry& e : scenes_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneManager::Entry* SceneManager::findByIndex(int index) const {
    for (const Entry& e : scenes_)
        if (e.index == index) return &e;
    return nullptr;
}

void SceneManager::load(std::string_view name) {
    const Entry* e = findByName(name);
    if (!e) {
        Log::error("Scene '" + std::string(name) + "' is not registered");
        return;
    }
    // One request is held at a time, so a later load in the same frame replaces an earlier one.
    if (inFrame_)
        pending_ = e;
    else
        perform(*e);
}

void SceneManager::load(int buildIndex) {
    const Entry* e = findByIndex(buildIndex);
    if (!e) {
        Log::error("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    if (inFrame_)
        pending_ = e;
    else
        perform(*e);
}

std::shared_ptr<SceneLoad> SceneManager::loadAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoad>();
    op->name_ = std::string(name);
    if (!findByName(name)) {
        Log::error("Scene '" + std::string(name) + "' is not registered");
        op->failed_ = true;
        return op; // never completes, as a failed load would not
    }
    asyncLoads_.push_back(op);
    return op;
}

// The owner is kept as an id, so perform() can ask whether it still exists without following a
// pointer to a destroyed component.
void SceneManager::addLoadedListener(const Component& owner, Listener listener) {
    listeners_.push_back({owner.objectId(), std::move(listener)});
}

void SceneManager::endOfFrame() {
    // Only the oldest asynchronous load progresses; the others queue behind it.
    if (!asyncLoads_.empty()) {
        auto op = asyncLoads_.front();
        // The cap holds a waiting load at 0.9: with a step of 0.5 it goes 0.5, then 0.9 instead of
        // 1.0.
        op->progress_ = std::min(0.9f, op->progress_ + asyncStep_);
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            asyncLoads_.erase(asyncLoads_.begin());
            if (const Entry* e = findByName(op->name_)) perform(*e);
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
    // Runs after the asynchronous load, so when both fall due in one frame the plain load's scene
    // is the one that remains.
    if (pending_) {
        const Entry* e = pending_;
        // Cleared first, so a request made by the builder or a listener during perform() survives
        // for the next endOfFrame().
        pending_ = nullptr;
        perform(*e);
    }
}

void SceneManager::perform(const Entry& e) {
    if (beforeUnload_) beforeUnload_();
    world_.destroyScene();
    if (afterUnload_) afterUnload_();
    Log::restock(); // a load may allocate; the play that follows logs into this room
    int id = nextSceneId_++;
    world_.setCurrentSceneId(id);
    activeName_ = e.name;
    activeIndex_ = e.index;
    Log::debug("Loading scene " + e.name);
    // a scene plays the same from the same seed whatever the launch did before it
    Random::restart(static_cast<std::uint64_t>(e.index) + 1);
    {
        World::ConstructionScope scope(world_);
        try {
            e.builder(world_);
        } catch (const std::exception& ex) {
            // A builder that throws does not undo the load: what it made so far stays, and the
            // listeners are still told.
            Log::error("Scene '" + e.name + "' failed to build: " + ex.what());
        }
    }
    std::erase_if(listeners_, [](const ListenerEntry& l) { return ObjectTable::get(l.owner) == nullptr; });
    // Iterates over a copy because a listener may add another, which could reallocate listeners_
    // in mid-loop. One added here is first called at the next load.
    auto snapshot = listeners_;
    for (const ListenerEntry& l : snapshot) {
        // Asked again for each call, since an earlier listener may have destroyed this owner.
        if (!ObjectTable::get(l.owner)) continue;
        try {
            l.fn(e.name);
        } catch (const std::exception& ex) {
            Log::error(std::string("Exception in scene-loaded listener: ") + ex.what());
        }
    }
}

} // namespace mk
