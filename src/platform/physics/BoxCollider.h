#pragma once
#include "platform/physics/Collider.h"

namespace mk {

/// A box collider: `size` is the full size on each local axis.
class BoxCollider : public Collider {
    MK_COMPONENT(BoxCollider, Collider)
public:
    BoxCollider() = default;
    Vec3 size() const { return size_; }
    /// Full size in local units; takes effect at once (also on a live body).
    void setSize(Vec3 size);
    ColliderShape shape() const override;

private:
    Vec3 size_{1, 1, 1};
};

} // namespace mk
