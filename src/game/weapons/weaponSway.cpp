#include "game/weapons/weaponSway.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"

namespace mk {

MK_METHODS(weaponSway)

void weaponSway::onStart() {
    originalLocalRot = transform()->localEulerAngles();
    if (const Transform* cam = myCamera.get()) prevRotation = cam->eulerAngles();
}

void weaponSway::onLateUpdate() {
    const Transform* cam = myCamera.get();
    if (!cam) return;
    clamp = doaim ? maxrotate / 6 : maxrotate;
    const float dt = Time::deltaTime();
    const Vec3 now = cam->eulerAngles();
    // A paused frame has no turning speed; the tilt holds until time runs again.
    if (dt == 0) {
        prevRotation = now;
        return;
    }
    // Raw angle differences: a turn across 0/360 reads as a flick and simply hits the limit.
    const Vec3 turn = (now - prevRotation) / dt;
    prevRotation = now;
    Ytilt = math::clamp(std::floor(turn.y / kTurnPerDegree), -clamp, clamp);
    Xtilt = math::clamp(std::floor(turn.x / kTurnPerDegree), -clamp, clamp);
    const Quat tilted =
        Quat::euler(originalLocalRot.x - Xtilt, originalLocalRot.y - Ytilt, originalLocalRot.z);
    transform()->setLocalRotation(Quat::slerp(transform()->localRotation(), tilted, smooth * dt * speed));
}

} // namespace mk
