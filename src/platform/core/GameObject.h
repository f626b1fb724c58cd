#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace mk {

class World;

/// A node of the scene: name, tag, layer, own active flag, a transform and components.
/// Made and destroyed through the World; reach it through Ref<GameObject>.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name, std::unique_ptr<Transform> transform);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) {
        layer_ = l;
        transform_->touch();
    }

    Transform* transform() const { return transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    /// Own flag and every parent's (templates held by resources are never active).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    /// Adds a component; on a live object it is created (and enabled) at once.
    template <class T, class... Args> T* addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    /// Calls `fn(T&)` for each component of type T, in order, without making a list.
    template <class T, class Fn> void forEachComponent(Fn&& fn) const;
    /// Some component of it takes trigger contacts (Component::hearsTriggers).
    bool hearsTriggers() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void sendMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = false);
    void sendMessageUpwards(std::string_view method, const Value& arg = {}, bool requireReceiver = false);
    /// Calls `method` on this object and every descendant.
    void broadcastMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = false);

    /// Keeps this (root) object when another scene is loaded.
    void keepAcrossLoads();
    bool keptAcrossLoads() const { return sceneId_ == kPersistentScene; }
    bool isTemplate() const { return template_; }
    bool destroyRequested() const { return destroyRequested_; }
    int sceneId() const { return sceneId_; }

    // Doubles as the kept flag: keptAcrossLoads() only compares sceneId_ with it, so a loaded
    // scene must never be given this id.
    static constexpr int kPersistentScene = -1;

private:
    friend class World;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    // Returns how many components answered.
    int deliver(std::string_view method, const Value& arg);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Cached, so reading it walks no parents; a change to an own flag or to a parent has to
    // refresh it here and in the descendants.
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroyRequested_ = false;
    int sceneId_ = 0;
    std::size_t worldIndex_ = 0;
    // Borrowed pointer; the tree searches follow it without a null check, so it must stay valid as
    // long as they can run.
    Transform* transform_;
    // Owning list whose order decides which match getComponent returns. Each component has its own
    // heap allocation, so pointers to it survive growth of the vector.
    std::vector<std::unique_ptr<Component>> components_;
};

/// Switches the referred object on or off; nothing when it is gone.
inline void setActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->setActive(on);
}
/// Switches the object of the referred transform on or off; nothing when it is gone.
inline void setActive(const Ref<Transform>& t, bool on) {
    if (Transform* x = t.get()) x->gameObject()->setActive(on);
}

// ---- templates ----

namespace detail {
template <class T> Component* cloneComponent(const Component& c) {
    return new T(static_cast<const T&>(c));
}

// The qualified calls are not virtual: every component's class is the T it was added (or
// copied) as, so T's own hook, or the one T inherits, is the one a virtual call would reach.
template <class T> void callFixedStep(Behaviour* b) {
    static_cast<T*>(b)->T::onFixedStep();
}
template <class T> void callUpdate(Behaviour* b) {
    static_cast<T*>(b)->T::onUpdate();
}
template <class T> void callLateUpdate(Behaviour* b) {
    static_cast<T*>(b)->T::onLateUpdate();
}

template <class T> constexpr ComponentKind kindOf() {
    ComponentKind k{&cloneComponent<T>, {nullptr, nullptr, nullptr}, false};
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        using Touch = void (Behaviour::*)(Collider&);
        k.hearsTriggers = !std::is_same_v<decltype(&T::onTriggerEnter), Touch> ||
                          !std::is_same_v<decltype(&T::onTriggerExit), Touch>;
        // only hooks the class overrides are dispatched
        using Empty = void (Behaviour::*)();
        if constexpr (!std::is_same_v<decltype(&T::onFixedStep), Empty>) k.frameHook[0] = &callFixedStep<T>;
        if constexpr (!std::is_same_v<decltype(&T::onUpdate), Empty>) k.frameHook[1] = &callUpdate<T>;
        if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), Empty>) k.frameHook[2] = &callLateUpdate<T>;
    }
    return k;
}
template <class T> inline constexpr ComponentKind kKindOf = kindOf<T>();
} // namespace detail

template <class T, class... Args> T* GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
    static_assert(std::is_copy_constructible_v<T>, "components must be copyable so objects can be copied");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    static_cast<Component*>(raw)->kind_ = &detail::kKindOf<T>;
    attach(std::move(c));
    return raw;
}

template <class T> T* GameObject::getComponent() const {
    // The transform has its own pointer, so asking for exactly Transform needs no search.
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        for (const auto& c : components_)
            if (auto p = componentCast<T>(c.get())) return p;
        return nullptr;
    }
}

inline bool GameObject::hearsTriggers() const {
    for (const auto& c : components_)
        if (c->hearsTriggers()) return true;
    return false;
}

template <class T, class Fn> void GameObject::forEachComponent(Fn&& fn) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (auto p = componentCast<T>(components_[i].get())) fn(*p);
}

// Results keep the order of components_, and the vector is empty when nothing matches. There is no
// Transform shortcut here.
template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto p = componentCast<T>(c.get())) out.push_back(p);
    return out;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    // Leaves out the whole subtree, not just this object: below an inactive parent nothing is
    // active in the hierarchy, even a child whose own flag is on. Templates pass because they are
    // never active.
    if (!includeInactive && !activeInHierarchy_ && !template_) return;
    // Matches are appended and out is not cleared, so one vector can gather from several roots.
    for (const auto& c : components_)
        if (auto p = componentCast<T>(c.get())) out.push_back(p);
    for (Transform* ch : transform_->children())
        ch->gameObject()->getComponentsInChildren(out, includeInactive);
}

// Depth first, this object before its children: with children A and B, a match on a grandchild
// under A wins over one on B itself.
template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_ || template_)
        if (T* p = getComponent<T>()) return p;
    for (Transform* ch : transform_->children()) {
        GameObject* go = ch->gameObject();
        if (!includeInactive && !go->activeInHierarchy_ && !go->template_) continue;
        if (T* p = go->getComponentInChildren<T>(includeInactive)) return p;
    }
    return nullptr;
}

// Starts at this object and climbs to the root, so the nearest match wins; inactive objects count
// too.
template <class T> T* GameObject::getComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* p = t->gameObject()->getComponent<T>()) return p;
    return nullptr;
}

// This and the three forwards below use gameObject_ unchecked, so the component must already
// belong to an object.
template <class T> T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
template <class T> std::vector<T*> Component::getComponents() const {
    return gameObject_->getComponents<T>();
}
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const {
    return gameObject_->getComponentInParent<T>();
}

} // namespace mk
