#pragma once
#include "game/targets/SelfHiding.h"

namespace mk {

/// A short-lived effect: switches its object off `Timedelay` seconds after each showing.
class Disableit : public SelfHiding {
    MK_COMPONENT(Disableit, SelfHiding)
public:
    /// Seconds.
    float Timedelay = 0.15f;

    void onEnable() override;
    void Disableobjnow();
};

} // namespace mk
