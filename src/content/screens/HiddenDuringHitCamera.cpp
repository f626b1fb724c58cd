/*
 * Reads playercontroller::Showinghitcamera late in each frame and passes it to show, which sets
 * the scale only when the state changes.
 */
#include "content/screens/HiddenDuringHitCamera.h"

#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"

namespace mk::content {

MK_METHODS(HiddenDuringHitCamera)

void HiddenDuringHitCamera::onLateUpdate() {
    show(playercontroller::Showinghitcamera);
}

void HiddenDuringHitCamera::hideNow() {
    show(true);
}

void HiddenDuringHitCamera::show(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    // Coming back sets a scale of one, not the scale held before.
    transform()->setLocalScale(hidden ? Vec3::zero() : Vec3::one());
}

} // namespace mk::content
