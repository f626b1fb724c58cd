#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk::content {

class AlertNotice;

/// On a bursting target of a level with alert zones: passes the zone's word on to the level.
class AlertRelay : public Behaviour {
    MK_COMPONENT(AlertRelay, Behaviour)
public:
    Ref<AlertNotice> Notice;

    /// Heard when a piece of this target enters an alert zone.
    void Alertplayernow();
};

} // namespace mk::content
