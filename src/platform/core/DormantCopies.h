#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Ref.h"

namespace mk {

class GameObject;
class World;

/// Copies of one original made ahead, switched off (World::instantiateDormant), and handed
/// out one at a time: what lets a pool grow in play without allocating. A copied owner gets
/// none of them; it fills its own.
class DormantCopies {
public:
    DormantCopies() = default;
    DormantCopies(const DormantCopies&) {}
    DormantCopies& operator=(const DormantCopies&) { return *this; }

    /// Drops any copies left (they stay in the world) and makes `count` of `original`.
    void fill(World& world, const GameObject& original, std::size_t count);
    /// The next copy still there, switched off, if they were made from `original`; null when
    /// none is left or the original is another (a copy made now is then the caller's part).
    GameObject* take(const GameObject& original);
    /// Destroys the copies not handed out.
    void destroyAll(World& world);
    std::size_t size() const { return copies_.size(); }

private:
    Ref<GameObject> from_;
    std::vector<Ref<GameObject>> copies_;
};

} // namespace mk
