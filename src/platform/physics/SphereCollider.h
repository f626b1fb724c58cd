#pragma once
#include "platform/physics/Collider.h"

namespace mk {

/// A sphere collider; a non-uniform scale takes its largest axis.
class SphereCollider : public Collider {
    MK_COMPONENT(SphereCollider, Collider)
public:
    SphereCollider() = default;
    float radius() const { return radius_; }
    /// Radius in local units.
    void setRadius(float radius);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

} // namespace mk
