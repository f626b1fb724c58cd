#pragma once
// Internal to the physics library.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <cstdint>

#include "platform/core/Component.h"

namespace mk::physics {

class BodyRecord;
class ColliderRecord;

/// What every collision object of ours carries as its user pointer.
struct ObjectTag {
    ColliderRecord* collider = nullptr; ///< the one collider of a single-shape object
    BodyRecord* body = nullptr;         ///< the rigid body it moves with; null when static
    std::uint32_t layers = 0;           ///< layers of its colliders, as bits
    bool trigger = false;
    bool compound = false; ///< its shape's children are the body's solids, in order
    bool empty = false;    ///< a body without solid colliders: it meets nothing
    bool moving = false;   ///< a body the simulation moves (set with its mass)
    /// The step during which we last placed or moved it (Simulation::stepNumber()).
    std::uint64_t moved = 0;

    /// The collider behind a contact point or ray hit (`child` is Bullet's child index).
    ColliderRecord* colliderAt(int child) const;
    /// A solid on a body the simulation moves. Asked of every pair every step: a flag of
    /// its own, not a look at the body.
    bool dynamicSolid() const { return moving && !trigger; }
    /// Static, or riding on a kinematic body: only our own code moves it.
    bool heldStill() const;
    /// Something on the objects a trigger contact of it would be told to takes trigger
    /// contacts (its collider's object, its body's, the body's solids'). Asked for every
    /// trigger pair every step, so it is worked out again only when hearing may have changed.
    bool heard() const {
        if (heardAt_ != Component::hearingChanges()) rehear();
        return heard_;
    }
    /// Its collider or its body's solids changed: work out who hears it again.
    void forgetHearing() { heardAt_ = kUnheard; }

private:
    static constexpr std::uint64_t kUnheard = ~std::uint64_t{0};
    void rehear() const;
    mutable std::uint64_t heardAt_ = kUnheard; ///< Component::hearingChanges() at the last look
    mutable bool heard_ = false;
};

inline const ObjectTag* tagOf(const btCollisionObject* o) {
    return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

} // namespace mk::physics
