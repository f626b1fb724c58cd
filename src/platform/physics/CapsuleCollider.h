#pragma once
#include "platform/physics/Collider.h"

namespace mk {

/// A capsule collider: a cylinder with round caps along one local axis.
class CapsuleCollider : public Collider {
    MK_COMPONENT(CapsuleCollider, Collider)
public:
    CapsuleCollider() = default;
    float radius() const { return radius_; }
    void setRadius(float radius);
    /// End to end, caps included, in local units; shorter than two radii reads as a sphere.
    float height() const { return height_; }
    void setHeight(float height);
    /// The local axis it runs along: 0 x, 1 y (default), 2 z; anything else is logged and ignored.
    int direction() const { return direction_; }
    void setDirection(int axis);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace mk
