#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk::content {

class HiddenDuringHitCamera;

/// On the hit camera's object: the moment the camera comes up it puts `hud` away, so the
/// first frame of its view is as clear as the rest.
class HudAwayForHitCamera : public Behaviour {
    MK_COMPONENT(HudAwayForHitCamera, Behaviour)
public:
    Ref<HiddenDuringHitCamera> hud;

    void onEnable() override;
};

} // namespace mk::content
