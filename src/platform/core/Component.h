#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"

namespace mk {

class GameObject;
class Transform;
class World;

/// A piece of an object. Components are owned by their object and copied with it.
/// Every field that refers to another object or component should be a Ref, so a
/// copy of the tree points at the copy.
class Component : public Object {
public:
    Component() = default;
    /// Copies the fields; the copy belongs to no object until it is attached.
    Component(const Component& other);
    ~Component() override;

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

    /// Engine hooks for every component (behaviours add the rest).
    virtual void onCreate() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class World;
    using Cloner = Component* (*)(const Component&);
    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    bool created_ = false;          // on creation has run
    bool destroyRequested_ = false; // marked for the end-of-frame flush
};

} // namespace mk
