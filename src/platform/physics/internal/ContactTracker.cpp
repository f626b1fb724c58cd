/*
 * Turns the contact points Bullet holds after a step into enter and exit events for pairs of
 * colliders. collect gathers the touching pairs into touching_ and those near enough to begin a
 * contact into fresh_, then weighs both against active_, the set left by the step before.
 * Survivors and newcomers together become the next active_. That list must stay sorted by record
 * serial between calls, because the merge and the searches rely on it; forget takes out a leaving
 * collider's pairs without disturbing the order.
 */
#include "platform/physics/internal/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/ColliderRecord.h"
#include "platform/physics/internal/Convert.h"
#include "platform/physics/internal/ObjectTag.h"
#include "platform/physics/internal/Simulation.h"

namespace mk::physics {

namespace {
// Resting solids hover around zero distance; within this they count as touching. They stop
// touching only when Bullet drops their last contact point, so a resting body does not
// flicker in and out.
constexpr float kTouchSlop = 0.01f;

// The speed of impact, not what the solver left of it.
Vec3 velocityAt(const ColliderRecord& c, Vec3 point) {
    return c.body ? c.body->velocityBeforeAt(point) : Vec3{};
}
} // namespace

ContactTracker::ContactTracker() {
    active_.reserve(64);
    touching_.reserve(64);
    next_.reserve(64);
    fresh_.reserve(32);
}

// Growth doubles the request: asking for 100 with room for 64 reserves 200, so a slowly rising
// count does not reallocate each time.
void ContactTracker::keepRoomFor(std::size_t pairs) {
    if (touching_.capacity() >= pairs) return;
    const std::size_t room = 2 * pairs;
    active_.reserve(room);
    touching_.reserve(room);
    next_.reserve(room);
    fresh_.reserve(room);
}

// Pairs outlive the step that noted them, so they hold ids and are looked up again here. On null
// the callers send no event. The cast relies on the id being a collider's.
const ColliderRecord* ContactTracker::recordOf(ObjectId collider) {
    auto* c = static_cast<Collider*>(ObjectTable::get(collider));
    return c ? c->record_ : nullptr;
}

ContactEvent ContactTracker::makeEvent(ContactEvent::Kind kind, const ColliderRecord& a,
                                       const ColliderRecord& b) {
    ContactEvent e;
    e.kind = kind;
    e.a = a.colliderId;
    e.b = b.colliderId;
    e.hearA[0] = a.go->objectId();
    // A collider on a child of its body's object is heard by both objects; one on the body's own
    // object is heard once, and the second slot keeps its default id.
    if (a.body && a.body->go != a.go) e.hearA[1] = a.body->go->objectId();
    e.hearB[0] = b.go->objectId();
    if (b.body && b.body->go != b.go) e.hearB[1] = b.body->go->objectId();
    return e;
}

void ContactTracker::collect(Simulation& scene, std::vector<ContactEvent>& out) {
    touching_.clear();
    fresh_.clear();
    btCollisionDispatcher& d = scene.dispatcher();
    const int manifolds = d.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Bullet can keep a manifold while only the bounding boxes overlap, so one without points
        // is no contact.
        if (points == 0) continue;
        const ObjectTag* ta = tagOf(m->getBody0());
        const ObjectTag* tb = tagOf(m->getBody1());
        if (!ta || !tb) continue;
        const bool trigger = ta->trigger || tb->trigger;
        if (!trigger && !ta->dynamicSolid() && !tb->dynamicSolid()) continue;
        // triggers overlap for real; solids are allowed the slop
        const float reach = trigger ? 0.0f : kTouchSlop;
        // Two single shapes (most pairs): one pair of colliders, noted at its first near point.
        if (ta->collider && tb->collider) {
            if (ta->collider == tb->collider) continue;
            noteSingle(*m, points, *ta->collider, *tb->collider, trigger, reach);
            continue;
        }
        // a manifold's points nearly always share one pair of colliders; note each pair once
        const ColliderRecord* lastA = nullptr;
        const ColliderRecord* lastB = nullptr;
        bool noted = false;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            const ColliderRecord* ra = ta->colliderAt(p.m_index0);
            const ColliderRecord* rb = tb->colliderAt(p.m_index1);
            if (!ra || !rb || ra == rb) continue;
            const Pair pair = pairOf(*ra, *rb, trigger);
            // Points may alternate between pairs; a pair that comes back is pushed again and the
            // unique below removes it.
            if (ra != lastA || rb != lastB) {
                lastA = ra;
                lastB = rb;
                noted = false;
                touching_.push_back(pair);
            }
            if (noted || p.getDistance() > reach) continue;
            noted = true;
            noteFresh(pair, p, *ra, *rb);
        }
    }
    std::sort(touching_.begin(), touching_.end());
    touching_.erase(std::unique(touching_.begin(), touching_.end(),
                                [](const Pair& x, const Pair& y) { return x.same(y); }),
                    touching_.end());
    std::sort(fresh_.begin(), fresh_.end(), [](const Fresh& x, const Fresh& y) { return x.pair < y.pair; });
    fresh_.erase(std::unique(fresh_.begin(), fresh_.end(),
                             [](const Fresh& x, const Fresh& y) { return x.pair.same(y.pair); }),
                 fresh_.end());

    // still touching and known, or close enough to count as new
    next_.clear();
    // A known pair stays while it has a point at whatever distance; a new one needs a point within
    // reach. Solids first seen 0.02 apart go unreported, enter at 0.005, and remain known on
    // drifting back to 0.02 while Bullet still holds a point.
    std::set_intersection(active_.begin(), active_.end(), touching_.begin(), touching_.end(),
                          std::back_inserter(next_));
    // both sorted: one walk along the known pairs finds which fresh ones they hold
    auto known = active_.begin();
    for (const Fresh& f : fresh_) {
        while (known != active_.end() && *known < f.pair) ++known;
        // A fresh pair is also in touching_, so if active_ holds it the intersection has already
        // kept it; going on would tell its enter twice.
        if (known != active_.end() && !(f.pair < *known)) continue;
        next_.push_back(f.pair);
        if (f.pair.trigger) {
            out.push_back(makeEvent(ContactEvent::Kind::TriggerEnter, *f.ra, *f.rb));
        } else {
            ContactEvent e = makeEvent(ContactEvent::Kind::CollisionEnter, *f.ra, *f.rb);
            e.point = f.point;
            e.normal = f.normal;
            e.relativeVelocity = velocityAt(*f.rb, f.point) - velocityAt(*f.ra, f.point);
            out.push_back(e);
        }
    }
    // New pairs were appended behind the kept ones; the binary search below and the next call's
    // merge need them in order.
    std::sort(next_.begin(), next_.end());
    for (const Pair& p : active_) {
        if (!p.trigger || std::binary_search(next_.begin(), next_.end(), p)) continue;
        const ColliderRecord* ra = recordOf(p.a);
        const ColliderRecord* rb = recordOf(p.b);
        if (ra && rb) out.push_back(makeEvent(ContactEvent::Kind::TriggerExit, *ra, *rb));
    }
    active_.swap(next_);
}

ContactTracker::Pair ContactTracker::pairOf(const ColliderRecord& ra, const ColliderRecord& rb,
                                            bool trigger) {
    // Bullet may hand over the two bodies in either order. Serials 7 and 3 give the pair (3, 7),
    // just as 3 and 7 do.
    const bool swap = rb.serial < ra.serial;
    const ColliderRecord& first = swap ? rb : ra;
    const ColliderRecord& second = swap ? ra : rb;
    return {first.colliderId, second.colliderId, first.serial, second.serial, trigger};
}

void ContactTracker::noteFresh(const Pair& pair, const btManifoldPoint& p, const ColliderRecord& ra,
                               const ColliderRecord& rb) {
    const Vec3 point = toVec((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
    const Vec3 normal = toVec(p.m_normalWorldOnB); // from body 1 toward body 0
    // The same test as in pairOf, so ra and rb line up with the pair's a and b. Swapping them
    // reverses the normal too, which keeps it pointing from rb toward ra.
    if (rb.serial < ra.serial)
        fresh_.push_back({pair, &rb, &ra, point, -normal});
    else
        fresh_.push_back({pair, &ra, &rb, point, normal});
}

void ContactTracker::noteSingle(const btPersistentManifold& m, int points, const ColliderRecord& ra,
                                const ColliderRecord& rb, bool trigger, float reach) {
    const Pair pair = pairOf(ra, rb, trigger);
    // Noted before distances are checked: a known pair whose points have all drifted past reach
    // must still count as touching.
    touching_.push_back(pair);
    for (int j = 0; j < points; ++j) {
        const btManifoldPoint& p = m.getContactPoint(j);
        if (p.getDistance() > reach) continue;
        noteFresh(pair, p, ra, rb);
        return;
    }
}

void ContactTracker::forget(const ColliderRecord& r, std::vector<ContactEvent>* out) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const Pair p = active_[i];
        if (p.a != r.colliderId && p.b != r.colliderId) {
            // Compacts in place: kept never passes i, so no unread pair is overwritten and the
            // survivors stay sorted.
            active_[kept++] = p;
            continue;
        }
        if (!out || !p.trigger) continue;
        if (const ColliderRecord* other = recordOf(p.a == r.colliderId ? p.b : p.a))
            out->push_back(makeEvent(ContactEvent::Kind::TriggerExit, r, *other));
    }
    active_.resize(kept);
}

} // namespace mk::physics
