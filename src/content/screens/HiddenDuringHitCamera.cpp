#include "content/screens/HiddenDuringHitCamera.h"

#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"

namespace mk::content {

MK_METHODS(HiddenDuringHitCamera)

void HiddenDuringHitCamera::onLateUpdate() {
    const bool hide = playercontroller::Showinghitcamera;
    if (hide == hidden_) return;
    hidden_ = hide;
    transform()->setLocalScale(hide ? Vec3::zero() : Vec3::one());
}

} // namespace mk::content
