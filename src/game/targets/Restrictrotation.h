#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// Keeps its object upright in the world whatever its parent does.
class Restrictrotation : public Behaviour {
    MK_COMPONENT(Restrictrotation, Behaviour)
public:
    void onLateUpdate() override;
};

} // namespace mk
