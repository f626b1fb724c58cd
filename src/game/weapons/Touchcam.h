#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Vec3.h"

namespace mk {

/// A free-look camera: a mouse drag turns it away from where the drag began, a finger drag
/// turns it for good (angles kept in [0, 360]); a zoomed camera turns more slowly.
class Touchcam : public Behaviour {
    MK_COMPONENT(Touchcam, Behaviour)
public:
    float Speed = 2;

    void onStart() override;
    void onLateUpdate() override;

    float pitch() const { return yAngle; }
    float yaw() const { return xAngle; }

private:
    void mouseLook(float dt);
    void fingerLook(float dt);
    float fieldOfViewRatio() const;

    Vec3 firstpoint{}, secondpoint{}, Initipoint{}, Movepoint{};
    float xAngle = 0, yAngle = 0, xAngTemp = 0, yAngTemp = 0;
    float fieldofviewvalue = 1, rotx = 0, roty = 0, speedratio = 2;
};

} // namespace mk
