#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// Marks its object, on creation, to survive every scene load.
class KeepAlive : public Behaviour {
    MK_COMPONENT(KeepAlive, Behaviour)
public:
    void onCreate() override;
};

} // namespace mk
