#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"

namespace mk {

class Behaviour;
class Component;
class GameObject;
class Transform;
class World;

/// What the engine knows of a component's concrete class, fixed when it is added: how to
/// copy it and, for behaviours, a direct (non-virtual) call into each frame hook the class
/// overrides, so the frame loops need not go through the object's vtable.
struct ComponentKind {
    Component* (*clone)(const Component&);
    void (*frameHook[3])(Behaviour*); // fixed step, update, late update; null when not overridden
    bool hearsTriggers;               // overrides a trigger hook: contacts with triggers matter to it
};

/// A piece of an object. Components are owned by their object and copied with it.
/// Every field that refers to another object or component should be a Ref, so a
/// copy of the tree points at the copy.
class Component : public Object {
public:
    Component() = default;
    /// Copies the fields; the copy belongs to no object until it is attached.
    Component(const Component& other);
    ~Component() override;
    // Components live in slabs by size (SlabPool): a kind's members made together sit together.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes) noexcept;

    static const MethodTable& classMethods();
    virtual const MethodTable& methods() const { return classMethods(); }
    virtual const char* className() const { return "Component"; }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const;

    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    /// Calls `method` on every component of this object. Unknown names are skipped
    /// unless `requireReceiver`, which logs when nobody answered.
    void sendMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = false) const;
    /// Calls `method` on every component of this object and of each of its parents.
    void sendMessageUpwards(std::string_view method, const Value& arg = {},
                            bool requireReceiver = false) const;

    /// Calls the method of this component registered under `method`; false when there is none.
    bool callByName(std::string_view method, const Value& arg = {});

    bool destroyed() const { return destroyRequested_; }
    /// Whether its class takes trigger contacts (overrides onTriggerEnter or onTriggerExit).
    bool hearsTriggers() const { return kind_ && kind_->hearsTriggers; }
    /// Moves on whenever a component that takes trigger contacts joins or leaves any object:
    /// who hears a trigger stays as last worked out while this stands still.
    static std::uint64_t hearingChanges() { return hearingChanges_; }

    /// A copy made ahead of need (World::instantiateDormant): take now what being created
    /// and enabled would allocate, without running any of it.
    virtual void prepare() {}

    /// Engine hooks for every component (behaviours add the rest).
    virtual void onCreate() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    const ComponentKind* kind_ = nullptr; // set by GameObject::addComponent, kept by copies
    bool created_ = false;                // on creation has run
    bool destroyRequested_ = false;       // marked for the end-of-frame flush
    static inline std::uint64_t hearingChanges_ = 0;
};

namespace detail {
// True for classes that declare their own method table (MK_COMPONENT); a class that does
// not inherits its base's table, which would not tell it apart from its siblings.
template <class T, class = void> struct HasOwnTable : std::false_type {};
template <class T>
struct HasOwnTable<T, std::void_t<typename T::SelfClass>> : std::is_same<typename T::SelfClass, T> {};
} // namespace detail

/// `c` as a T, or null. Component classes are told apart by their method tables, which
/// chain like the classes do: pointer compares, no RTTI search. Interfaces that are not
/// components, and classes without a table of their own, fall back to dynamic_cast.
template <class T> T* componentCast(Component* c) {
    if (!c) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else if constexpr (std::is_base_of_v<Component, T> && detail::HasOwnTable<std::remove_cv_t<T>>::value) {
        return c->methods().isA(std::remove_cv_t<T>::classMethods()) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
template <class T> const T* componentCast(const Component* c) {
    return componentCast<const T>(const_cast<Component*>(c));
}

} // namespace mk
