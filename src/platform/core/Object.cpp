/*
 * Gives every Object an id on construction and retires it on destruction. Ids index a growing slot
 * array, and freed slots form a list that is used up before the array grows. Copying an object
 * first asks the current CopyContext for an id reserved in advance, so handles can be mapped to a
 * copy before it exists.
 */
#include "platform/core/Object.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

#include "platform/core/CopyContext.h"

namespace mk {

ObjectTable::Slot* ObjectTable::slots_ = nullptr;
std::uint32_t ObjectTable::size_ = 0;
std::uint32_t ObjectTable::capacity_ = 0;
// 0 marks an empty free list, which works because slot 0 is never handed out.
std::uint32_t ObjectTable::freeHead_ = 0;
thread_local CopyContext* CopyContext::current_ = nullptr;

namespace {
// Free slots are chained through their ptr field; the chain is never read by get()
// because a free slot's generation is ahead of every id handed out for it.
constexpr std::uint32_t kInitialSlots = 4096;
} // namespace

struct ObjectTableAccess {
    static std::uint32_t takeSlot() {
        if (ObjectTable::freeHead_ != 0) {
            std::uint32_t i = ObjectTable::freeHead_;
            ObjectTable::freeHead_ =
                static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(ObjectTable::slots_[i].ptr));
            // Without this, get() would return the chained index as a pointer, since the slot's
            // generation matches the new id.
            ObjectTable::slots_[i].ptr = nullptr;
            return i;
        }
        if (ObjectTable::size_ == 0) ObjectTable::size_ = 1; // slot 0 is the null id
        if (ObjectTable::size_ >= ObjectTable::capacity_) {
            std::uint32_t cap = ObjectTable::capacity_ ? ObjectTable::capacity_ * 2 : kInitialSlots;
            // The table lives for the whole process; plain realloc keeps it trivially copyable.
            void* grown =
                std::realloc(static_cast<void*>(ObjectTable::slots_), sizeof(ObjectTable::Slot) * cap);
            if (!grown) std::abort();
            ObjectTable::slots_ = static_cast<ObjectTable::Slot*>(grown);
            // realloc leaves the added part uninitialised; this gives those slots a null pointer
            // and generation 1. The first growth fills 0 to 4095, the next 4096 to 8191.
            for (std::uint32_t i = ObjectTable::capacity_; i < cap; ++i) ObjectTable::slots_[i] = {};
            ObjectTable::capacity_ = cap;
        }
        return ObjectTable::size_++;
    }
};

ObjectId ObjectTable::reserve() {
    std::uint32_t i = ObjectTableAccess::takeSlot();
    // Until bind() fills the slot, get() returns null for this id.
    return {i, slots_[i].gen};
}

ObjectId ObjectTable::add(Object* obj) {
    ObjectId id = reserve();
    slots_[id.index].ptr = obj;
    return id;
}

void ObjectTable::bind(ObjectId id, Object* obj) {
    assert(id.index != 0 && id.index < size_ && slots_[id.index].gen == id.gen && !slots_[id.index].ptr);
    slots_[id.index].ptr = obj;
}

void ObjectTable::remove(ObjectId id) {
    // A second removal of the same id ends here, as the first one moved the generation on.
    if (id.index == 0 || id.index >= size_ || slots_[id.index].gen != id.gen) return;
    Slot& s = slots_[id.index];
    ++s.gen;
    // Skips 0 when the counter wraps, so a live slot never has the generation of a default id.
    if (s.gen == 0) s.gen = 1;
    s.ptr = reinterpret_cast<Object*>(static_cast<std::uintptr_t>(freeHead_));
    freeHead_ = id.index;
}

Object::Object() : id_(ObjectTable::add(this)) {}

Object::Object(const Object& other) {
    ObjectId reserved = CopyContext::current() ? CopyContext::current()->reservedFor(other.id_) : ObjectId{};
    if (reserved.isNull()) {
        id_ = ObjectTable::add(this);
    } else {
        id_ = reserved;
        ObjectTable::bind(id_, this);
    }
}

Object::~Object() {
    ObjectTable::remove(id_);
}

// Contexts nest: each remembers the one it replaces and restores it, so they must end in reverse
// order of creation.
CopyContext::CopyContext() : previous_(current_) {
    current_ = this;
}
CopyContext::~CopyContext() {
    current_ = previous_;
}

} // namespace mk
