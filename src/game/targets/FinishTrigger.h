#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// A finish zone: the player's own body reaching it completes the level at once.
class FinishTrigger : public Behaviour {
    MK_COMPONENT(FinishTrigger, Behaviour)
public:
    void onTriggerEnter(Collider& other) override;
};

} // namespace mk
