#pragma once
#include <cstdint>

namespace mk {

/// Identity of an engine object: a slot plus the generation the slot had when the
/// object took it. A destroyed object's slot moves to a new generation, so every old
/// id reads as null from then on.
struct ObjectId {
    std::uint32_t index = 0; ///< 0 is never used: the null id
    std::uint32_t gen = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool isNull() const { return index == 0; }
    constexpr std::uint64_t key() const { return (std::uint64_t{index} << 32) | gen; }
};

/// Base of everything a handle can point at (game objects and components).
class Object {
public:
    Object();
    /// A copy is a new object: it takes a fresh id (or the id reserved for it by a copy in progress).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId objectId() const { return id_; }

private:
    ObjectId id_;
};

/// Process-wide slot table behind handles. Slots are reused with a new generation.
class ObjectTable {
public:
    static ObjectId add(Object* obj);
    /// Takes a slot for an object that does not exist yet (copies map handles to it first).
    static ObjectId reserve();
    static void bind(ObjectId id, Object* obj);
    static void remove(ObjectId id);
    static Object* get(ObjectId id) {
        if (id.index == 0 || id.index >= size_) return nullptr;
        const Slot& s = slots_[id.index];
        return s.gen == id.gen ? s.ptr : nullptr;
    }

private:
    struct Slot {
        Object* ptr = nullptr;
        std::uint32_t gen = 1;
    };
    static Slot* slots_;
    static std::uint32_t size_;
    static std::uint32_t capacity_;
    static std::uint32_t freeHead_;
    friend struct ObjectTableAccess;
};

} // namespace mk
