/*
 * Owns the game objects and takes their components through waking, frame calls and destruction.
 * Objects enter through adopt(); while a ConstructionScope is open their ids gather in
 * constructed_, and the outermost scope's end wakes the active ones. Waking runs onCreate and
 * onEnable, then queues a new behaviour for runStarts(), which calls onStart and enters it in the
 * lists dispatch() walks. Callbacks may change the world in the middle of a walk, so removals
 * leave empty slots and many steps look objects up again by id. endOfFrame() carries out queued
 * destroys, then closes the gaps and renumbers the stored indices.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/CopyContext.h"
#include "platform/core/Log.h"
#include "platform/core/SlabPool.h"

namespace mk {

namespace {
enum ListIndex { kFixedList = 0, kUpdateList = 1, kLateList = 2 };

// Logs a std::exception from one callback and returns normally, so the caller's walk goes on with
// the next component.
template <class Fn> void guardedCall(Component& c, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("Exception in ") + c.className() + "." + what + " on " +
                   (c.gameObject() ? c.gameObject()->name() : "?") + ": " + e.what());
    }
}
} // namespace

World::World() {
    for (auto& l : lists_) l.reserve(1024);
    startQueue_.reserve(256);
    startBatch_.reserve(256);
    // a tween that ends or a part that drops queues itself; the queues keep room for a busy frame
    destroyQueue_.reserve(256);
    componentDestroyQueue_.reserve(256);
    timedDestroys_.reserve(64);
    flushScratch_.reserve(256); // swapped with the component queue: both keep their room
    activationIds_.resize(4);   // nesting depths of switching on and off
    destroyWalks_.resize(4);    // nested destroys
    keepScratchFor(256);
}

// The teardown runs onDisable and onDestroy callbacks, which need the lists and queues, so it
// happens here while the members still exist.
World::~World() {
    destroyAll();
}

// ---------------------------------------------------------------- creation

GameObject* World::create(std::string name, Transform* parent) {
    return create(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* World::create(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    return adopt(std::make_unique<GameObject>(*this, std::move(name), std::move(transform)), parent);
}

GameObject* World::createTemplate(std::string name) {
    GameObject* go = createSceneTemplate(std::move(name));
    // destroyScene() passes over objects with this scene id, so the template outlives scene
    // changes.
    go->sceneId_ = GameObject::kPersistentScene;
    return go;
}

GameObject* World::createSceneTemplate(std::string name) {
    GameObject* go = create(std::move(name));
    go->template_ = true;
    // create() worked out the active flag before template_ was set; this second look turns it off,
    // since a template is never active in the hierarchy.
    refreshHierarchy(*go, false);
    return go;
}

GameObject* World::adopt(std::unique_ptr<GameObject> owned, Transform* parent) {
    GameObject* go = owned.get();
    // The index must equal the slot the object is about to take, as destroyNow() uses it to find
    // the owning pointer.
    go->worldIndex_ = objects_.size();
    go->sceneId_ = currentScene_;
    objects_.push_back(std::move(owned));
    ++liveObjects_;
    settlingFrames_ = kSettlingFrames;
    // Doubling keeps regrowth rare: with room for 256, the 257th live object asks for 514.
    if (liveObjects_ > subtreeScratch_.capacity()) keepScratchFor(2 * liveObjects_);
    // An id rather than a pointer, as the object may be gone before the scope ends.
    if (constructing()) constructed_.push_back(go->objectId());
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->template_ = parent->gameObject()->template_;
        go->sceneId_ = parent->gameObject()->sceneId_;
    }
    // Only the flag is set here; no callback runs. Components wake when they are attached or when
    // the construction scope closes.
    go->activeInHierarchy_ =
        go->activeSelf_ && !go->template_ && (!parent || parent->gameObject()->activeInHierarchy_);
    return go;
}

void World::onComponentAttached(GameObject& go, Component& c) {
    if (!go.activeInHierarchy_) return;
    if (constructing()) {
        // One object can be listed several times, once for itself and once for each component.
        // That does no harm, as activateComponents() skips what is already created and live.
        constructed_.push_back(go.objectId());
        return;
    }
    if (!c.created_) {
        c.created_ = true;
        guardedCall(c, "onCreate", [&] { c.onCreate(); });
    }
    // onCreate may have switched the object off or already enabled the behaviour, so both are
    // looked at again before onEnable.
    if (auto* b = componentCast<Behaviour>(&c); b && b->enabled_ && go.activeInHierarchy_ && !b->live_)
        enableBehaviour(*b);
}

World::ConstructionScope::ConstructionScope(World& w) : w_(w) {
    ++w_.constructionDepth_;
}

World::ConstructionScope::~ConstructionScope() {
    // Nested scopes only count down; the one that brings the depth from 1 to 0 wakes everything
    // gathered since the first opened.
    if (--w_.constructionDepth_ == 0) w_.flushConstruction();
}

void World::flushConstruction() {
    std::vector<ObjectId> made;
    // The list is taken away before any callback runs: onCreate may open a scope of its own, which
    // fills and flushes constructed_ again.
    made.swap(constructed_);
    for (ObjectId id : made) {
        auto* go = static_cast<GameObject*>(ObjectTable::get(id));
        if (go && go->activeInHierarchy_ && !go->destroyRequested_) activateComponents(*go);
    }
}

// ---------------------------------------------------------------- copies

GameObject* World::instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    GameObject* copy = nullptr;
    {
        // Holds back every callback until the tree is copied, hung under its parent and flagged,
        // so no component wakes in a half-made copy.
        ConstructionScope scope(*this);
        CopyContext ctx;
        std::vector<std::pair<const GameObject*, GameObject*>> pairs;
        // Objects first, so every handle into the tree has somewhere to point.
        auto copyTree = [&](auto& self, const GameObject& src, Transform* under) -> GameObject* {
            // Adopted without a parent even for inner objects; the links are made by hand just
            // below, and the scene, template and active flags are settled for the whole copy at
            // the end.
            GameObject* dst =
                adopt(std::make_unique<GameObject>(*this, src.name_, src.transform_->makeBlank()), nullptr);
            dst->tag_ = src.tag_;
            dst->layer_ = src.layer_;
            dst->activeSelf_ = src.activeSelf_;
            if (under) {
                dst->transform_->parent_ = under;
                under->children_.push_back(dst->transform_);
                dst->sceneId_ = under->gameObject()->sceneId_;
            }
            dst->transform_->copyPoseFrom(*src.transform_);
            ctx.map(src.objectId(), dst->objectId());
            ctx.map(src.transform_->objectId(), dst->transform_->objectId());
            pairs.emplace_back(&src, dst);
            for (Transform* c : src.transform_->children()) self(self, *c->gameObject(), dst->transform_);
            return dst;
        };
        copy = copyTree(copyTree, original, nullptr);
        // Ids for all the components are reserved before the first is cloned, so a reference to a
        // component that comes later in the tree can already be mapped. Index 0 is passed over
        // because the walk above has made and mapped the transform.
        for (auto& [src, dst] : pairs)
            for (std::size_t i = 1; i < src->components_.size(); ++i)
                ctx.map(src->components_[i]->objectId(), ObjectTable::reserve());
        for (auto& [src, dst] : pairs)
            for (std::size_t i = 1; i < src->components_.size(); ++i) {
                const Component& sc = *src->components_[i];
                std::unique_ptr<Component> dc(sc.kind_->clone(sc));
                dst->attach(std::move(dc));
            }
        if (parent) {
            // The original's world pose is read because the copy holds only its local pose, which
            // would mean something else under a new parent.
            Vec3 wp = original.transform_->position();
            Quat wr = original.transform_->rotation();
            copy->transform_->parent_ = parent;
            parent->children_.push_back(copy->transform_);
            // The parent link was set directly, so followers already counted on the copy have to
            // be added to the new ancestors here.
            Transform::carryFollowers(parent, copy->transform_->followers_);
            if (worldPositionStays) copy->transform_->setPositionAndRotation(wp, wr);
        }
        // Flags for the whole copy, now that it hangs where it belongs (parents first).
        std::vector<GameObject*> sub;
        // collectSubtree() lists parents before children, so each object reads a parent flag that
        // is already right. An inactive object thus turns off its whole branch, even children
        // whose own activeSelf_ is true.
        collectSubtree(*copy, sub);
        int scene = parent ? parent->gameObject()->sceneId_ : currentScene_;
        for (GameObject* g : sub) {
            g->sceneId_ = scene;
            g->template_ = parent ? parent->gameObject()->template_ : false;
            bool parentActive =
                g->transform_->parent_ ? g->transform_->parent_->gameObject()->activeInHierarchy_ : true;
            g->activeInHierarchy_ = g->activeSelf_ && !g->template_ && parentActive;
        }
    }
    return copy;
}

GameObject* World::instantiateDormant(const GameObject& original) {
    GameObject* copy = nullptr;
    {
        // This outer scope keeps the inner instantiate() from waking the copy. By the time it
        // closes the copy is inactive, and flushConstruction() leaves it asleep.
        ConstructionScope scope(*this);
        copy = instantiate(original, nullptr, false);
        // while constructing nothing has woken yet, so this only clears the flags
        copy->setActive(false);
        // Lets the components do their preparation now, while the copy is still asleep, rather
        // than when it is first switched on.
        prepareSubtree(*copy);
    }
    return copy;
}

void World::prepareSubtree(GameObject& root) {
    subtreeScratch_.clear();
    collectSubtree(root, subtreeScratch_);
    for (GameObject* g : subtreeScratch_)
        for (auto& c : g->components_) c->prepare();
}

GameObject* World::instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    GameObject* copy = nullptr;
    {
        // The pose is set before the scope closes, so onCreate and onEnable already see the final
        // position and rotation.
        ConstructionScope scope(*this);
        copy = instantiate(original, parent, false);
        copy->transform_->setPositionAndRotation(position, rotation);
    }
    return copy;
}

// ---------------------------------------------------------------- activation

// A subtree is never larger than the world, so walks sized to the world made while it
// grows (at load) never grow in play.
void World::keepScratchFor(std::size_t objects) {
    subtreeScratch_.reserve(objects);
    activationStack_.reserve(objects);
    for (auto& ids : activationIds_) ids.reserve(objects);
    for (auto& walk : destroyWalks_) walk.reserve(objects);
}

// Appends the object and all below it, level by level, with the output list serving as the queue.
// A with children B and C, where B has D, gives A, B, C, D. Callers rely on parents coming before
// children, or read the list backwards for the opposite.
void World::collectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    std::size_t first = out.size();
    out.push_back(&go);
    for (std::size_t i = first; i < out.size(); ++i)
        for (Transform* c : out[i]->transform_->children_) out.push_back(c->gameObject());
}

void World::onActiveChanged(GameObject& go) {
    Transform* p = go.transform_->parent_;
    // A root has no parent to hold it back, so it counts as having an active one.
    refreshHierarchy(go, p ? p->gameObject()->activeInHierarchy_ : true);
}

void World::onParentChanged(GameObject& go) {
    Transform* p = go.transform_->parent_;
    if (p) {
        // No callback runs in here, so one list kept between calls will do.
        subtreeScratch_.clear();
        collectSubtree(go, subtreeScratch_);
        for (GameObject* g : subtreeScratch_) g->sceneId_ = p->gameObject()->sceneId_;
    }
    // Told of the move even if the active state stays the same; refreshHierarchy() returns early
    // in that case and would not tell it.
    go.transform_->onHierarchyChanged(false);
    refreshHierarchy(go, p ? p->gameObject()->activeInHierarchy_ : true);
}

void World::refreshHierarchy(GameObject& go, bool parentActive) {
    bool now = go.activeSelf_ && parentActive && !go.template_;
    // Flags below depend on this one, so if it stays the same nothing in the subtree can change.
    if (now == go.activeInHierarchy_) return;
    go.transform_->touch();
    // Flags for the whole subtree first, then the callbacks, parents before children.
    // The lists are kept between calls so switching objects on and off in play allocates
    // nothing once warm; a callback may switch others, so each nesting depth has its own ids.
    struct Depth {
        int& n;
        explicit Depth(int& d) : n(++d) {}
        ~Depth() { --n; }
    } depth(activationDepth_);
    if (activationIds_.size() < static_cast<std::size_t>(depth.n)) activationIds_.emplace_back();
    std::vector<ObjectId>& ids = activationIds_[static_cast<std::size_t>(depth.n - 1)];
    ids.clear();
    auto& stack = activationStack_;
    stack.clear();
    stack.push_back({&go, parentActive});
    while (!stack.empty()) {
        auto [g, pa] = stack.back();
        stack.pop_back();
        bool a = g->activeSelf_ && pa && !g->template_;
        // A branch whose flag does not change is not entered. Switching on a parent leaves a child
        // with activeSelf_ false, and all below that child, untouched and out of ids.
        if (a == g->activeInHierarchy_) continue;
        g->activeInHierarchy_ = a;
        ids.push_back(g->objectId());
        auto& kids = g->transform_->children_;
        // Pushed last to first so that the stack hands the children back in sibling order, which
        // is also the order of their callbacks.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({(*it)->gameObject(), a});
    }
    go.transform_->onHierarchyChanged(now);
    // by index: objects a callback makes grow the lists (keepScratchFor), which moves them
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const ObjectId id = ids[k];
        auto* g = static_cast<GameObject*>(ObjectTable::get(id));
        if (!g) continue;
        if (now) {
            // An earlier callback may have switched this object back off. Its flag then no longer
            // matches the change being carried out, and it is passed over; the other branch does
            // the same in reverse.
            if (!g->activeInHierarchy_) continue;
            if (constructing())
                constructed_.push_back(id);
            else
                activateComponents(*g);
        } else {
            if (g->activeInHierarchy_) continue;
            deactivateComponents(*g);
        }
    }
}

// Brings each component through onCreate and then onEnable before moving to the next. The loop
// goes by index and reads the size afresh, as a callback may attach components, and it stops as
// soon as one switches the object off.
void World::activateComponents(GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        if (!go.activeInHierarchy_) return;
        Component* c = go.components_[i].get();
        if (c->destroyRequested_) continue;
        if (!c->created_) {
            c->created_ = true;
            guardedCall(*c, "onCreate", [&] { c->onCreate(); });
        }
        if (auto* b = componentCast<Behaviour>(c); b && b->enabled_ && !b->live_ && go.activeInHierarchy_)
            enableBehaviour(*b);
    }
}

void World::deactivateComponents(GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i)
        if (auto* b = componentCast<Behaviour>(go.components_[i].get()); b && b->live_) disableBehaviour(*b);
    // Stops the routines of the whole object, not just those of the behaviours that were live.
    routines_.stopAllOfObject(go);
}

void World::onEnabledChanged(Behaviour& b) {
    GameObject* go = b.gameObject();
    // A behaviour not yet created only keeps the new enabled_ value; activateComponents() reads it
    // when the object wakes.
    if (!go || !go->activeInHierarchy_ || !b.created_ || b.destroyRequested_) return;
    if (b.enabled_ && !b.live_)
        enableBehaviour(b);
    else if (!b.enabled_ && b.live_)
        disableBehaviour(b);
}

void World::enableBehaviour(Behaviour& b) {
    // Set before the call, so a behaviour that disables itself inside onEnable is seen as live and
    // gets its onDisable.
    b.live_ = true;
    guardedCall(b, "onEnable", [&] { b.onEnable(); });
    if (!b.live_) return; // switched itself off again
    // onStart runs once in a behaviour's life: one that has had it rejoins the frame lists at
    // once, others wait for runStarts(). pendingStart_ keeps one switched off and on again before
    // its start from being queued twice.
    if (b.started_) {
        for (int l = 0; l < 3; ++l) listAdd(l, b);
    } else if (!b.pendingStart_) {
        b.pendingStart_ = true;
        startQueue_.push_back(&b);
    }
}

void World::disableBehaviour(Behaviour& b) {
    if (!b.live_) return;
    // Cleared before onDisable, so a further disable from inside the callback returns at once. A
    // pending start stays queued, and runStarts() drops it if the behaviour is still off by then.
    b.live_ = false;
    for (int l = 0; l < 3; ++l) listRemove(l, b);
    guardedCall(b, "onDisable", [&] { b.onDisable(); });
}

void World::listAdd(int list, Behaviour& b) {
    if (b.slot_[list] >= 0) return;
    // A kind without a hook for this phase is not listed, so it costs the frame loop nothing.
    void (*hook)(Behaviour*) = b.kind_->frameHook[list];
    if (!hook) return;
    b.slot_[list] = static_cast<std::int32_t>(lists_[list].size());
    lists_[list].push_back({&b, hook});
}

void World::listRemove(int list, Behaviour& b) {
    if (b.slot_[list] < 0) return;
    // Overwritten with a hook that does nothing rather than erased: dispatch() may be walking this
    // list, and erasing would shift the slots of later behaviours. endOfFrame() packs the list.
    lists_[list][static_cast<std::size_t>(b.slot_[list])] = {nullptr, [](Behaviour*) {}};
    b.slot_[list] = -1;
    listDirty_[list] = true;
}

// ---------------------------------------------------------------- phases

void World::runStarts() {
    // Starts can enable more behaviours; those start in the same pass.
    while (!startQueue_.empty()) {
        // Behaviours enabled by an onStart go into the emptied queue and are taken by the next
        // turn of the outer loop, so the batch being walked never grows.
        startBatch_.swap(startQueue_);
        for (Behaviour* b : startBatch_) {
            if (!b) continue;
            b->pendingStart_ = false;
            if (!b->live_ || b->started_) continue;
            // Set before onStart, so a behaviour that switches itself off and on inside it goes
            // straight to the lists instead of being queued again. listAdd() ignores the second
            // entry made below.
            b->started_ = true;
            guardedCall(*b, "onStart", [&] { b->onStart(); });
            if (b->live_)
                for (int l = 0; l < 3; ++l) listAdd(l, *b);
        }
        startBatch_.clear();
    }
}

// The hot loop keeps the try block outside the calls; a throw is logged and the loop
// resumes with the next behaviour. Only the entries listed when it began are run: a
// behaviour enabled meanwhile waits for the next pass.
void World::dispatch(int list, const char* what) {
    auto& l = lists_[list];
    const std::size_t n = l.size();
    std::size_t i = 0;
    while (i < n) {
        try {
            do {
                // A hook reads its class's own fields, which begin past the Behaviour part;
                // fetching that line a few dozen entries ahead hides the miss. Without it some
                // heap layouts ran half as slow again. Integers, as the entry may be null.
                if (i + 32 < n) {
                    auto own = reinterpret_cast<std::uintptr_t>(l[i + 32].behaviour) + sizeof(Behaviour);
                    __builtin_prefetch(reinterpret_cast<const void*>(own));
                }
                const Listed e = l[i]; // a copy: the call may grow the list and move it
                e.hook(e.behaviour);
            } while (++i < n);
        } catch (const std::exception& e) {
            // Read again from the list: the behaviour may have left it before throwing, in which
            // case the slot is empty and the log shows "?".
            Behaviour* b = l[i].behaviour;
            Log::error(std::string("Exception in ") + (b ? b->className() : "?") + "." + what + " on " +
                       (b && b->gameObject() ? b->gameObject()->name() : "?") + ": " + e.what());
            // The throw skipped the loop's own increment. Without this step the same entry would
            // run, and perhaps throw, without end.
            ++i;
        }
    }
}

void World::runFixedStep() {
    dispatch(kFixedList, "onFixedStep");
}

void World::runUpdate() {
    dispatch(kUpdateList, "onUpdate");
}

void World::runLateUpdate() {
    dispatch(kLateList, "onLateUpdate");
}

// ---------------------------------------------------------------- contacts

void World::dispatchTriggerEnter(GameObject& go, Collider& other) {
    if (!go.activeInHierarchy_) return;
    // Asks for created, not live, so a disabled behaviour on an active object still hears
    // contacts. By index, as a handler may attach components.
    for (std::size_t i = 0; i < go.components_.size(); ++i)
        if (auto* b = componentCast<Behaviour>(go.components_[i].get()); b && b->created_)
            guardedCall(*b, "onTriggerEnter", [&] { b->onTriggerEnter(other); });
}

void World::dispatchTriggerExit(GameObject& go, Collider& other) {
    if (!go.activeInHierarchy_) return;
    for (std::size_t i = 0; i < go.components_.size(); ++i)
        if (auto* b = componentCast<Behaviour>(go.components_[i].get()); b && b->created_)
            guardedCall(*b, "onTriggerExit", [&] { b->onTriggerExit(other); });
}

void World::dispatchCollisionEnter(GameObject& go, const Collision& contact) {
    if (!go.activeInHierarchy_) return;
    for (std::size_t i = 0; i < go.components_.size(); ++i)
        if (auto* b = componentCast<Behaviour>(go.components_[i].get()); b && b->created_)
            guardedCall(*b, "onCollisionEnter", [&] { b->onCollisionEnter(contact); });
}

// ---------------------------------------------------------------- finding

GameObject* World::find(std::string_view name) const {
    // Slots of destroyed objects stay null until endOfFrame() packs the list. Packing keeps the
    // order, so among equal names the object adopted first is found.
    for (const auto& go : objects_)
        if (go && go->activeInHierarchy_ && go->name_ == name) return go.get();
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (const auto& go : objects_)
        if (go && go->activeInHierarchy_ && go->tag_ == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (go && go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go.get());
    return out;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    // Unlike the searches above, inactive roots are included; only templates are left out.
    for (const auto& go : objects_)
        if (go && !go->template_ && !go->transform_->parent_) out.push_back(go.get());
    return out;
}

// ---------------------------------------------------------------- destruction

void World::destroy(GameObject* go, float delaySeconds) {
    if (!go) return;
    if (delaySeconds > 0) {
        // Kept by id with an absolute due time: a delay of 2 asked for at time 10 falls due at 12.
        // If the object goes sooner, the lookup finds nothing and the entry just drops out.
        timedDestroys_.push_back({go->objectId(), Time::time() + delaySeconds});
        return;
    }
    // A repeated request in the same frame is ignored, so the object is queued once.
    if (go->destroyRequested_) return;
    go->destroyRequested_ = true;
    destroyQueue_.push_back(go->objectId());
}

void World::destroy(Component* c) {
    if (!c) return;
    if (componentCast<Transform>(c)) {
        Log::error("A transform cannot be destroyed on its own; destroy its object");
        return;
    }
    if (c->destroyRequested_) return;
    c->destroyRequested_ = true;
    componentDestroyQueue_.push_back(c->objectId());
}

void World::destroyImmediate(GameObject* go) {
    if (go) destroyNow(*go);
}

// Destroys a subtree in three sweeps: everything is disabled, then onDestroy runs from the bottom
// up, and only then are the objects freed. Callbacks in the first two sweeps can thus still reach
// the rest of the tree.
void World::destroyNow(GameObject& root) {
    std::vector<GameObject*> sub;
    if (!destroyWalks_.empty()) {
        // Borrows a kept list so a usual destroy allocates nothing. A destroy nested in a callback
        // takes another one, or starts a new list when none is left; each is handed back at the
        // end.
        sub = std::move(destroyWalks_.back());
        destroyWalks_.pop_back();
        sub.clear();
    }
    collectSubtree(root, sub);
    for (GameObject* g : sub) g->destroyRequested_ = true;
    // on disable for everything first, then on destroy, children before parents
    for (GameObject* g : sub) {
        // Cleared before the callbacks, so a behaviour enabled from an onDisable does not wake:
        // onEnabledChanged() ignores inactive objects.
        g->activeInHierarchy_ = false;
        deactivateComponents(*g);
    }
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        GameObject* g = *it;
        for (std::size_t i = g->components_.size(); i-- > 0;) {
            Component* c = g->components_[i].get();
            c->destroyRequested_ = true;
            if (auto* b = componentCast<Behaviour>(c); b && b->pendingStart_) {
                std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
                b->pendingStart_ = false;
            }
            // A component that never woke had no onCreate, so it gets no onDestroy either.
            if (c->created_) guardedCall(*c, "onDestroy", [&] { c->onDestroy(); });
        }
    }
    if (Transform* p = root.transform_->parent_) {
        // The ancestors' counts include the followers in this subtree; they are taken off while
        // the parent link is still there to climb.
        Transform::carryFollowers(p, -static_cast<std::int64_t>(root.transform_->followers_));
        p->removeChild(root.transform_);
        root.transform_->parent_ = nullptr;
    }
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        GameObject* g = *it;
        std::size_t idx = g->worldIndex_;
        // The slot is emptied, not erased, so the worldIndex_ of the other objects stays right
        // until endOfFrame() renumbers them.
        objects_[idx].reset();
        --liveObjects_;
    }
    objectsDirty_ = true;
    destroyWalks_.push_back(std::move(sub));
}

void World::destroyComponentNow(Component& c) {
    GameObject* go = c.gameObject();
    if (auto* b = componentCast<Behaviour>(&c)) {
        disableBehaviour(*b);
        routines_.stopAllOf(*b);
        if (b->pendingStart_) {
            std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
            b->pendingStart_ = false;
        }
    }
    if (c.created_) guardedCall(c, "onDestroy", [&] { c.onDestroy(); });
    auto& comps = go->components_;
    // Looked up only now, as onDestroy may have changed the component list.
    auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != comps.end()) {
        // Moves the shared counter, as the set of components that hear triggers is about to
        // change.
        if (c.hearsTriggers()) ++Component::hearingChanges_;
        comps.erase(it);
    }
}

void World::endOfFrame(double now) {
    if (!timedDestroys_.empty()) {
        for (std::size_t i = 0; i < timedDestroys_.size();) {
            if (timedDestroys_[i].due <= now) {
                ObjectId id = timedDestroys_[i].target;
                // The last entry fills the gap and i stays put, so the moved entry is looked at
                // too. With three entries and the first one due, the third moves to index 0 and is
                // checked next.
                timedDestroys_[i] = timedDestroys_.back();
                timedDestroys_.pop_back();
                destroy(static_cast<GameObject*>(ObjectTable::get(id)));
            } else {
                ++i;
            }
        }
    }
    // on destroy may ask for more destroys; run until quiet
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Swapping leaves an empty queue for requests made by the callbacks, which the next turn
        // picks up. Components go before objects, and an id whose target has already gone is
        // passed over.
        flushScratch_.swap(componentDestroyQueue_);
        for (ObjectId id : flushScratch_)
            if (auto* c = static_cast<Component*>(ObjectTable::get(id))) destroyComponentNow(*c);
        flushScratch_.clear();
        flushScratch_.swap(destroyQueue_);
        for (ObjectId id : flushScratch_)
            if (auto* g = static_cast<GameObject*>(ObjectTable::get(id))) destroyNow(*g);
        flushScratch_.clear();
    }
    for (int l = 0; l < 3; ++l) {
        if (!listDirty_[l]) continue;
        auto& v = lists_[l];
        std::size_t w = 0;
        for (std::size_t r = 0; r < v.size(); ++r)
            if (v[r].behaviour) {
                // The slot must follow the entry, or listRemove() would later blank a neighbour.
                // A, empty, C packs to A, C, and C's slot goes from 2 to 1.
                v[r].behaviour->slot_[l] = static_cast<std::int32_t>(w);
                v[w++] = v[r];
            }
        v.resize(w);
        listDirty_[l] = false;
    }
    if (objectsDirty_) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < objects_.size(); ++r)
            if (objects_[r]) {
                // The same packing for the owning list, with worldIndex_ kept equal to the slot.
                objects_[r]->worldIndex_ = w;
                if (w != r) objects_[w] = std::move(objects_[r]);
                ++w;
            }
        objects_.resize(w);
        objectsDirty_ = false;
    }
    // The frames that make objects (a scene, its pools) and the few after them (first starts,
    // colliders joining the physics) reach the most memory there has been; room beyond that
    // for what play makes. Play that makes nothing never tops up.
    if (settlingFrames_ > 0) {
        --settlingFrames_;
        SlabPool::topUp();
    }
}

void World::destroyScene() {
    // Ids are gathered first because destroyNow() runs callbacks that may add objects to the list
    // or destroy others already picked. Only roots are needed, as their children go with them.
    std::vector<ObjectId> doomed;
    for (const auto& go : objects_)
        if (go && !go->transform_->parent_ && go->sceneId_ != GameObject::kPersistentScene)
            doomed.push_back(go->objectId());
    for (ObjectId id : doomed)
        if (auto* g = static_cast<GameObject*>(ObjectTable::get(id))) destroyNow(*g);
    // With -1 as the time no delayed destroy falls due, but queued destroys are carried out and
    // the lists are packed.
    endOfFrame(-1.0);
}

void World::destroyAll() {
    // An onDestroy may create new objects, so the sweep is repeated while any are left, four times
    // at most so that objects which keep replacing themselves cannot hold it here forever.
    for (int pass = 0; pass < 4 && liveObjects_ > 0; ++pass) {
        std::vector<ObjectId> doomed;
        for (const auto& go : objects_)
            if (go && !go->transform_->parent_) doomed.push_back(go->objectId());
        for (ObjectId id : doomed)
            if (auto* g = static_cast<GameObject*>(ObjectTable::get(id))) destroyNow(*g);
        endOfFrame(-1.0);
    }
    delayed_.clear();
    routines_.clear();
}

} // namespace mk
