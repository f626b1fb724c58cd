#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// Turns its object about Y, so the demo scene shows that frames advance.
class DemoSpinner : public Behaviour {
    MK_COMPONENT(DemoSpinner, Behaviour)
public:
    float degreesPerSecond = 45;
    void onUpdate() override;
};

} // namespace mk
