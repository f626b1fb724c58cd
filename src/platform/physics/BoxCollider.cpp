/*
 * Stores a box's full size and tells the physics world through shapeChanged() only when the value
 * really differs.
 */
#include "platform/physics/BoxCollider.h"

namespace mk {

MK_METHODS(BoxCollider)

void BoxCollider::setSize(Vec3 size) {
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

} // namespace mk
