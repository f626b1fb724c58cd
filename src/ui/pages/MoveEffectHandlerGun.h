#pragma once
#include "ui/pages/MoveEffectHandler.h"

namespace mk {

/// The same slide for a gun part, run when the gun is assembled rather than on enabling,
/// always in world space.
class MoveEffectHandlerGun : public MoveEffectHandler {
    MK_COMPONENT(MoveEffectHandlerGun, MoveEffectHandler)
public:
    void onEnable() override {}
    void ShowGunAssembleAnim();
};

} // namespace mk
