#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// A trigger zone that warns whatever a burst piece belongs to ("Alertplayernow" sent
/// upwards from the root of the piece's hierarchy).
class CheckAIplayeralert : public Behaviour {
    MK_COMPONENT(CheckAIplayeralert, Behaviour)
public:
    void onTriggerEnter(Collider& other) override;
};

} // namespace mk
