#pragma once
#include "platform/core/Behaviour.h"

namespace mk::content {

/// A HUD figure kept up to date from the running level: the targets still standing, or the
/// assault rifle's magazine and reserve. Written into the text on its object only when the
/// figure changes; empty while there is nothing to count.
class HudCount : public Behaviour {
    MK_COMPONENT(HudCount, Behaviour)
public:
    enum class What {
        /// "TARGETS LEFT: n", the registered targets; empty when none are registered
        TargetsLeft,
        /// "magazine/reserve" of the assault rifle in hand; empty with no such rifle
        Magazine,
    };
    What what = What::TargetsLeft;

    void onLateUpdate() override;

private:
    // the figures last written, -1 for an empty text; a frame that changes none writes nothing
    int first_ = -2, second_ = -2;
};

} // namespace mk::content
