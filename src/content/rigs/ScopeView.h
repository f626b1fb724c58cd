#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {
class Camera;
}

namespace mk::content {

/// Sits on the sniper's scope overlay: while the overlay shows, the held rifle's scope
/// camera (narrow field of view) draws the picture the lens frames; otherwise the main
/// camera's wide view is what the player sees. Scope cameras start switched off.
class ScopeView : public Behaviour {
    MK_COMPONENT(ScopeView, Behaviour)
public:
    void onEnable() override;
    void onDisable() override;

private:
    Ref<Camera> shown_;
};

} // namespace mk::content
