#pragma once
// Internal to the physics library: which colliders touch, step by step.
#include <cstdint>
#include <vector>

class btPersistentManifold;
class btManifoldPoint;

#include "platform/core/Object.h"
#include "platform/math/Vec3.h"

namespace mk::physics {

class Simulation;
class ColliderRecord;

/// A contact change to be told to both sides once the simulation is idle.
struct ContactEvent {
    enum class Kind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    ObjectId a, b;         ///< the two colliders
    ObjectId hearA[2];     ///< objects told about b: a's own, and a's body's when that differs
    ObjectId hearB[2];     ///< objects told about a
    Vec3 point;            ///< collisions: world contact point
    Vec3 normal;           ///< collisions: unit, from b toward a
    Vec3 relativeVelocity; ///< collisions: b's velocity minus a's at the point
};

/// Keeps the set of touching collider pairs and turns its changes into events.
class ContactTracker {
public:
    ContactTracker();
    /// After a step: appends the contacts that began and the trigger contacts that ended.
    void collect(Simulation& scene, std::vector<ContactEvent>& out);
    /// Room for `pairs` touching pairs in every list, taken now (doubling) and kept.
    void keepRoomFor(std::size_t pairs);
    /// A collider leaves the simulation: its contacts end, and the exits of its trigger contacts
    /// are appended to `out` unless it is null.
    void forget(const ColliderRecord& r, std::vector<ContactEvent>* out);
    std::size_t touchingCount() const { return active_.size(); }

private:
    struct Pair {
        ObjectId a, b;                  // the colliders, a's record made before b's
        std::uint64_t serialA, serialB; // their records' serials
        bool trigger = false;
        bool operator<(const Pair& o) const {
            return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
        }
        bool same(const Pair& o) const { return a == o.a && b == o.b; }
    };
    struct Fresh {
        Pair pair;
        const ColliderRecord* ra;
        const ColliderRecord* rb;
        Vec3 point, normal; // normal from rb toward ra
    };
    /// The pair of two colliders, the one whose record was made first first.
    static Pair pairOf(const ColliderRecord& ra, const ColliderRecord& rb, bool trigger);
    /// A contact point between `ra` (a manifold's body 0) and `rb` as the pair's fresh contact.
    void noteFresh(const Pair& pair, const btManifoldPoint& p, const ColliderRecord& ra,
                   const ColliderRecord& rb);
    /// The touching pair of a manifold between two single-shape objects, and its first point
    /// within `reach` as a fresh contact.
    void noteSingle(const btPersistentManifold& m, int points, const ColliderRecord& ra,
                    const ColliderRecord& rb, bool trigger, float reach);
    static ContactEvent makeEvent(ContactEvent::Kind kind, const ColliderRecord& a, const ColliderRecord& b);
    static const ColliderRecord* recordOf(ObjectId collider);

    std::vector<Pair> active_;
    std::vector<Pair> touching_;
    std::vector<Pair> next_;
    std::vector<Fresh> fresh_;
};

} // namespace mk::physics
