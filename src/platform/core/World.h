#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/PoseWatch.h"
#include "platform/core/RoutineRunner.h"

namespace mk {

class Collider;
struct Collision;

/// Owns every game object of a program and runs their lifecycle.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// A new active object in the current scene, under `parent` when given.
    GameObject* create(std::string name, Transform* parent = nullptr);
    /// Same, with a transform of a given kind (interface objects use their own).
    GameObject* create(std::string name, std::unique_ptr<Transform> transform, Transform* parent = nullptr);
    /// Copies an object tree with its components and fields; handles into the tree
    /// point into the copy. The copy is created (and enabled) when complete.
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    /// A copy made ahead of need, with its own active flag off whatever the original's:
    /// nothing in it is created or enabled until it is switched on, and its components
    /// take what they will need then (Component::prepare) now. Pools fill themselves with
    /// these at load so handing one out in play allocates nothing.
    GameObject* instantiateDormant(const GameObject& original);
    /// Lets every component under `root`, switched on or not, take what it will need when
    /// it wakes (Component::prepare), so a part of a level first shown in play (an effect,
    /// a piece) allocates nothing then.
    void prepareSubtree(GameObject& root);

    /// Destroys at the end of this frame (or after `delaySeconds` of scaled time).
    void destroy(GameObject* go, float delaySeconds = 0);
    void destroy(Component* c);
    /// Destroys at once; only for the engine's own use outside behaviour callbacks.
    void destroyImmediate(GameObject* go);

    /// First active object with this name, in creation order; null if none.
    GameObject* find(std::string_view name) const;
    /// First active object with this tag.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findComponent(bool includeInactive = false) const;
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const;
    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const { return liveObjects_; }

    /// While one is alive, new objects and components wait to be created and enabled
    /// until the outermost scope ends, so builders can fill fields first.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& w);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& w_;
    };

    /// Builds a template object tree that is never active (resources hold these).
    GameObject* createTemplate(std::string name);
    /// A template that goes with the scene it is made in, for a scene's own pools: a scene
    /// built again and again (every level) must not leave one behind each time.
    GameObject* createSceneTemplate(std::string name);

    DelayedCalls& delayedCalls() { return delayed_; }
    RoutineRunner& routines() { return routines_; }

    // ---- phases, called by Program::frame in its order ----
    void runStarts();
    void runFixedStep();
    void runUpdate();
    void runLateUpdate();
    /// Flushes destroys (deferred and delayed ones now due) and compacts the lists.
    void endOfFrame(double now);
    /// Destroys every object not kept across loads (scene change).
    void destroyScene();
    void destroyAll();

    /// Trigger and collision contacts go to every behaviour of the object, enabled or not.
    void dispatchTriggerEnter(GameObject& go, Collider& other);
    void dispatchTriggerExit(GameObject& go, Collider& other);
    void dispatchCollisionEnter(GameObject& go, const Collision& contact);

    int currentSceneId() const { return currentScene_; }
    void setCurrentSceneId(int id) { currentScene_ = id; }

    // ---- engine internals used by GameObject/Behaviour/Transform ----
    void onComponentAttached(GameObject& go, Component& c);
    void onActiveChanged(GameObject& go);
    void onParentChanged(GameObject& go);
    void onEnabledChanged(Behaviour& b);
    bool constructing() const { return constructionDepth_ > 0; }
    /// The followed transforms that changed (see Transform::follow).
    PoseWatch& poseWatch() { return poseWatch_; }

private:
    GameObject* adopt(std::unique_ptr<GameObject> go, Transform* parent);
    void refreshHierarchy(GameObject& go, bool parentActive);
    void keepScratchFor(std::size_t objects);
    void collectSubtree(GameObject& go, std::vector<GameObject*>& out);
    void activateComponents(GameObject& go);
    void deactivateComponents(GameObject& go);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void listAdd(int list, Behaviour& b);
    void listRemove(int list, Behaviour& b);
    void destroyNow(GameObject& go);
    void destroyComponentNow(Component& c);
    void flushConstruction();
    // Aligned so the hot loop sits in one 64-byte block of code (checked with objdump, GCC 12
    // at -O2): a call loop that straddles two ran a fifth slower on this machine's CPUs.
    [[gnu::aligned(64)]] void dispatch(int list, const char* what);

    PoseWatch poseWatch_; // before the objects: their transforms leave it as they go
    std::vector<std::unique_ptr<GameObject>> objects_; // creation order; null = destroyed
    std::size_t liveObjects_ = 0;
    // A listed behaviour with the direct call into its hook (ComponentKind::frameHook). One
    // that left the list this frame is null, with a hook that does nothing, so the loop calls
    // every entry without testing it.
    struct Listed {
        Behaviour* behaviour;
        void (*hook)(Behaviour*);
    };
    std::vector<Listed> lists_[3]; // fixed step, update, late update
    bool listDirty_[3] = {false, false, false};
    std::vector<Behaviour*> startQueue_;
    std::vector<Behaviour*> startBatch_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> componentDestroyQueue_;
    std::vector<ObjectId> flushScratch_;
    struct TimedDestroy {
        ObjectId target;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<ObjectId> constructed_;
    // Scratch of refreshHierarchy: the walk, and the ids changed at each nesting depth.
    std::vector<std::pair<GameObject*, bool>> activationStack_;
    std::deque<std::vector<ObjectId>> activationIds_;
    int activationDepth_ = 0;
    std::vector<GameObject*> subtreeScratch_;
    // Subtree walks of destroyNow kept for reuse; one is taken per nested destroy.
    std::vector<std::vector<GameObject*>> destroyWalks_;
    int constructionDepth_ = 0;
    int currentScene_ = 0;
    bool objectsDirty_ = false;
    static constexpr int kSettlingFrames = 30;
    int settlingFrames_ = 0; // frames left to top the slabs up after objects were made
    DelayedCalls delayed_;
    RoutineRunner routines_;
};

template <class T> T* World::findComponent(bool includeInactive) const {
    for (const auto& go : objects_) {
        if (!go || go->isTemplate() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (T* p = go->getComponent<T>()) return p;
    }
    return nullptr;
}

template <class T> std::vector<T*> World::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& go : objects_) {
        if (!go || go->isTemplate() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (const auto& c : go->components())
            if (auto p = componentCast<T>(c.get())) out.push_back(p);
    }
    return out;
}

} // namespace mk
