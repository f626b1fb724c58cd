#pragma once
#include <string_view>

#include "platform/core/Behaviour.h"

namespace mk {

/// What the short-lived effects share: each time one is enabled it schedules, under its own
/// method name, the switching off of its object; a pending call from an earlier showing is
/// dropped so a reused effect gets its full time.
class SelfHiding : public Behaviour {
    MK_COMPONENT(SelfHiding, Behaviour)
protected:
    void hideAfter(std::string_view method, float seconds);
    void hideNow();
};

} // namespace mk
