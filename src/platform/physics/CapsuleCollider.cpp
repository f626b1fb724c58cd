/*
 * Keeps a capsule's radius, height and axis; a setter that really changes one calls
 * shapeChanged(), and shape() packs all three into a fresh ColliderShape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace mk {

MK_METHODS(CapsuleCollider)

void CapsuleCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // Checked before anything is stored, so direction_ stays usable as an axis index: passing 3
    // leaves the old axis and never reaches shapeChanged().
    if (axis < 0 || axis > 2) {
        Log::warn("Capsule direction " + std::to_string(axis) + " is not 0, 1 or 2 on " +
                  (gameObject() ? gameObject()->name() : std::string("?")) + "; keeping " +
                  std::to_string(direction_));
        return;
    }
    if (direction_ == axis) return;
    direction_ = axis;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    s.axis = direction_;
    return s;
}

} // namespace mk
