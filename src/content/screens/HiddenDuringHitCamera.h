#pragma once
#include "platform/core/Behaviour.h"

namespace mk::content {

/// Shrinks its object to nothing while the hit camera watches a bullet arrive and brings it
/// back after: the HUD is not drawn over that view, and nothing under it takes a touch.
class HiddenDuringHitCamera : public Behaviour {
    MK_COMPONENT(HiddenDuringHitCamera, Behaviour)
public:
    void onLateUpdate() override;
    /// Away at once: the shot that brings the hit camera up may come after this frame's look.
    void hideNow();

private:
    void show(bool hidden);
    bool hidden_ = false;
};

} // namespace mk::content
