/*
 * Keeps a stock of switched-off copies of one original, which fill makes through the world, take
 * hands out from the back, and destroyAll gives back to the world.
 */
#include "platform/core/DormantCopies.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace mk {

void DormantCopies::fill(World& world, const GameObject& original, std::size_t count) {
    copies_.clear();
    copies_.reserve(count);
    from_ = const_cast<GameObject*>(&original);
    for (std::size_t i = 0; i < count; ++i) copies_.emplace_back(world.instantiateDormant(original));
}

GameObject* DormantCopies::take(const GameObject& original) {
    if (from_.get() != &original) return nullptr;
    while (!copies_.empty()) {
        // A copy destroyed while in stock reads as null here, so it is dropped and the next one
        // tried.
        GameObject* copy = copies_.back().get();
        copies_.pop_back();
        if (copy) return copy;
    }
    return nullptr;
}

void DormantCopies::destroyAll(World& world) {
    for (const Ref<GameObject>& copy : copies_) world.destroy(copy.get());
    copies_.clear();
}

} // namespace mk
