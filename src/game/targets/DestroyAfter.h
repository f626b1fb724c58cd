#pragma once
#include "game/targets/SelfHiding.h"

namespace mk {

/// A short-lived effect: switches its object off `destroyAfter` seconds after each showing.
class DestroyAfter : public SelfHiding {
    MK_COMPONENT(DestroyAfter, SelfHiding)
public:
    /// Seconds.
    float destroyAfter = 0.15f;

    void onEnable() override;
    void Setfalse();
};

} // namespace mk
