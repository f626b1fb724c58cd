#pragma once
#include "platform/core/Behaviour.h"

namespace mk::content {

/// Puts "LEVEL n" of the level being played into the text on its object.
class LevelNumberLabel : public Behaviour {
    MK_COMPONENT(LevelNumberLabel, Behaviour)
public:
    void onStart() override;
};

} // namespace mk::content
