#pragma once
#include <cstddef>
#include <type_traits>

#include "platform/core/CopyContext.h"
#include "platform/core/Object.h"

namespace mk {

/// Handle to a game object or component that reads as null once its target is
/// destroyed. Copying a handle while an object tree is being copied points it at the
/// copy when its target is part of that tree.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? p->objectId() : ObjectId{}) {}
    Ref(const Ref& o) : id_(CopyContext::remap(o.id_)) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& o) : id_(CopyContext::remap(o.id())) {}
    Ref& operator=(const Ref& o) = default;
    Ref& operator=(T* p) {
        id_ = p ? p->objectId() : ObjectId{};
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        id_ = {};
        return *this;
    }

    T* get() const { return static_cast<T*>(ObjectTable::get(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

} // namespace mk
