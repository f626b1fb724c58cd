#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// A marker stages may carry; nothing acts on it.
class Teleporttrigger : public Behaviour {
    MK_COMPONENT(Teleporttrigger, Behaviour)
};

} // namespace mk
