/*
 * Supplies a sphere outline in unscaled local units and reports a radius change only when the
 * value really differs.
 */
#include "platform/physics/SphereCollider.h"

namespace mk {

MK_METHODS(SphereCollider)

void SphereCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

} // namespace mk
