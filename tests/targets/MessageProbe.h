#pragma once
#include "platform/core/Behaviour.h"

namespace mk::test {

/// Counts the named messages that stage objects around a target are sent.
class MessageProbe : public Behaviour {
    MK_COMPONENT(MessageProbe, Behaviour)
public:
    int damaged = 0;
    int alerted = 0;

    void OnDamage() { ++damaged; }
    void Alertplayernow() { ++alerted; }
};

} // namespace mk::test
