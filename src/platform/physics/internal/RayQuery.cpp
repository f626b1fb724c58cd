/*
 * Answers closest-hit and all-hits ray casts in two stages: the broadphase offers objects whose
 * bounds the ray crosses, then each eligible collider's outline is tested exactly. One callback
 * serves both casts, and a null or given result list decides whether it keeps a single best hit or
 * appends every one. The direction must be of unit length, since distances along it are used as
 * world distances.
 */
#include "platform/physics/internal/RayQuery.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/ColliderRecord.h"
#include "platform/physics/internal/Convert.h"
#include "platform/physics/internal/ObjectTag.h"
#include "platform/physics/internal/ShapeRay.h"

namespace mk::physics {

namespace {

// Bullet's tree finds the objects whose boxes the ray crosses; the outlines themselves are
// met exactly (Bullet rounds box edges by its collision margin).
class Caster : public btBroadphaseRayCallback {
public:
    Caster(Vec3 origin, Vec3 dir, float length, LayerMask mask, std::vector<RaycastHit>* all)
        : origin_(origin), dir_(dir), limit_(length), mask_(mask.value), all_(all) {
        for (int i = 0; i < 3; ++i) {
            const float d = dir[i];
            // A zero component gets a huge inverse instead of a division by zero. For d = -0.5 the
            // inverse is -2 and the sign 1.
            m_rayDirectionInverse[i] = d == 0.0f ? BT_LARGE_FLOAT : 1.0f / d;
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjectTag* tag = tagOf(obj);
        // Returning true only moves on to the next object. For a compound, layers joins those of
        // all its solids, so test() checks each collider's own layer again.
        if (!tag || tag->empty || !(tag->layers & mask_)) return true;
        if (tag->collider) {
            test(*tag->collider, obj->getWorldTransform());
        } else if (tag->compound) {
            const auto* shape = static_cast<const btCompoundShape*>(obj->getCollisionShape());
            // Child i of the shape is solid i of the body, and its world pose is the object's pose
            // times the child's.
            for (int i = 0; i < shape->getNumChildShapes(); ++i)
                if (const ColliderRecord* c = tag->colliderAt(i))
                    test(*c, obj->getWorldTransform() * shape->getChildTransform(i));
        }
        return true;
    }

    const ColliderRecord* best = nullptr;
    float distance = 0;
    Vec3 normal;

private:
    void test(const ColliderRecord& c, const btTransform& pose) {
        if (!((mask_ >> c.layer) & 1u)) return;
        float t;
        Vec3 n;
        if (!rayMeetsOutline(c.sized, pose, origin_, dir_, limit_, t, n)) return;
        if (all_) {
            all_->emplace_back();
            // limit_ stays at full length here, so farther hits are still collected.
            fill(all_->back(), c, t, n);
            return;
        }
        best = &c;
        distance = t;
        normal = n;
        // After a hit at 5, one at 8 is over the limit and refused, so best needs no distance
        // comparison. A later hit at exactly 5 replaces the earlier one.
        limit_ = t; // nothing farther can win now
    }

public:
    void fill(RaycastHit& hit, const ColliderRecord& c, float t, Vec3 n) const {
        hit.distance = t;
        hit.point = origin_ + dir_ * t;
        hit.normal = n;
        hit.collider = c.collider;
        // With no body, the hit reports a null rigidbody and the collider's own transform.
        hit.rigidbody = c.body ? c.body->rb : nullptr;
        hit.transform = c.body ? c.body->tf : c.tf;
    }

private:
    Vec3 origin_, dir_;
    float limit_;
    std::uint32_t mask_;
    std::vector<RaycastHit>* all_;
};

} // namespace

bool castClosest(btCollisionWorld& world, Vec3 origin, Vec3 unitDir, float length, LayerMask mask,
                 RaycastHit& hit) {
    Caster ray(origin, unitDir, length, mask, nullptr);
    world.getBroadphase()->rayTest(toBt(origin), toBt(origin + unitDir * length), ray);
    // On a miss, hit is left as the caller passed it.
    if (!ray.best) return false;
    ray.fill(hit, *ray.best, ray.distance, ray.normal);
    return true;
}

void castAll(btCollisionWorld& world, Vec3 origin, Vec3 unitDir, float length, LayerMask mask,
             std::vector<RaycastHit>& out) {
    out.clear();
    Caster ray(origin, unitDir, length, mask, &out);
    world.getBroadphase()->rayTest(toBt(origin), toBt(origin + unitDir * length), ray);
    // Hits arrive in the tree's order, not by distance. Those at equal distances end up in no
    // particular order.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

} // namespace mk::physics
