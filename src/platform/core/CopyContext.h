#pragma once
#include <unordered_map>

#include "platform/core/Object.h"

namespace mk {

/// While an object tree is being copied, handles copied by the components' copy
/// constructors are redirected from the original tree to the copy. Handles to
/// anything outside the copied tree are kept as they are.
class CopyContext {
public:
    CopyContext();
    ~CopyContext();
    CopyContext(const CopyContext&) = delete;
    CopyContext& operator=(const CopyContext&) = delete;

    void map(ObjectId from, ObjectId to) { map_[from.key()] = to; }
    /// The id an object copied now should take, or null when it is not part of the copy.
    ObjectId reservedFor(ObjectId original) const { return lookup(original, ObjectId{}); }

    static ObjectId remap(ObjectId id) {
        const CopyContext* c = current_;
        return c ? c->lookup(id, id) : id;
    }
    static CopyContext* current() { return current_; }

private:
    ObjectId lookup(ObjectId id, ObjectId fallback) const {
        auto it = map_.find(id.key());
        return it == map_.end() ? fallback : it->second;
    }
    std::unordered_map<std::uint64_t, ObjectId> map_;
    CopyContext* previous_;
    static thread_local CopyContext* current_;
};

} // namespace mk
