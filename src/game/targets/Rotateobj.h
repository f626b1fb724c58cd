#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// A constant spinner: turns by its three speeds about the local axes every physics step.
class Rotateobj : public Behaviour {
    MK_COMPONENT(Rotateobj, Behaviour)
public:
    /// Degrees per physics step.
    float XSpeedvalue = 0, YSpeedvalue = 0, Zspeedvalue = 0;

    void onFixedStep() override;
};

} // namespace mk
