#include "platform/physics/internal/ColliderRecord.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/internal/Convert.h"
#include "platform/physics/internal/Simulation.h"

namespace mk::physics {

namespace {
// Bullet misbehaves on degenerate shapes; a zero size is read as a tiny one.
constexpr float kSmallest = 1e-4f;
constexpr float kBoxMargin = 0.04f;

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& w) {
    switch (w.kind) {
    case ColliderShape::Kind::Box: {
        Vec3 h = w.halfExtents();
        btVector3 half(std::max(h.x, kSmallest), std::max(h.y, kSmallest), std::max(h.z, kSmallest));
        auto box = std::make_unique<btBoxShape>(half);
        // the margin lives inside the box; a thin box needs a thinner one to keep its faces flat
        float thinnest = std::min({half.x(), half.y(), half.z()});
        // A half extent of 0.5 keeps the full 0.04, while one of 0.05 gets 0.01.
        box->setMargin(std::min(kBoxMargin, 0.2f * thinnest));
        return box;
    }
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(w.radius, kSmallest));
    case ColliderShape::Kind::Capsule: {
        float r = std::max(w.radius, kSmallest);
        // Bullet wants the length between the cap centres: height 2 with radius 0.5 leaves 1. A
        // height below the diameter leaves 0, in effect a sphere.
        float cylinder = std::max(0.0f, w.height - 2 * r);
        if (w.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (w.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    }
    return std::make_unique<btSphereShape>(kSmallest);
}
} // namespace

ColliderRecord::ColliderRecord(Simulation& s, Collider& c)
    : scene(s), collider(&c), colliderId(c.objectId()), serial(s.recordMade()), go(c.gameObject()),
      tf(c.transform()) {}

// A record made ahead may go with its copy before it ever joins the simulation; counting here
// sees both ends.
ColliderRecord::~ColliderRecord() {
    scene.recordGone();
}

bool ColliderRecord::refreshShape() {
    ColliderShape o = collider->shape();
    Vec3 s = tf->lossyScale();
    if (shape && o == outline && s == scale) return false;
    outline = o;
    scale = s;
    sized = o.scaled(s);
    // Frees the old shape. A body's record holds it by raw pointer, so after a true result a
    // solid's body must be rebuilt before it is used.
    shape = makeShape(sized);
    shape->setUserPointer(this);
    volume = sized.volume();
    if (object) object->setCollisionShape(shape.get());
    return true;
}

btTransform ColliderRecord::worldPose() const {
    return toBt(tf->transformPoint(collider->center()), tf->rotation());
}

btTransform ColliderRecord::poseIn(const Transform* bodyTf) const {
    Vec3 v = collider->center();
    Quat r = Quat::identity();
    for (const Transform* t = tf; t && t != bodyTf; t = t->parent()) {
        // Climbs one parent at a time; the body's own scale comes last. Centre 1 on a child at 2
        // with scale 3, below a body of scale 2, gives (2 + 3 × 1) × 2 = 10.
        v = t->localPosition() + t->localRotation() * Vec3::scale(t->localScale(), v);
        r = t->localRotation() * r;
    }
    return toBt(Vec3::scale(bodyTf->lossyScale(), v), r);
}

btCollisionObject& ColliderRecord::standalone() {
    if (!object) {
        object = std::make_unique<btCollisionObject>();
        object->setUserPointer(&tag);
    }
    object->setCollisionShape(shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Triggers and the parts that ride on bodies must notice resting bodies too.
    object->forceActivationState(trigger || body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Starting from a blank tag drops anything left from an earlier role.
    tag = ObjectTag{};
    tag.collider = this;
    tag.body = body;
    tag.layers = 1u << layer;
    tag.trigger = trigger;
    return *object;
}

} // namespace mk::physics
