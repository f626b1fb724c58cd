#pragma once
#include "platform/core/Behaviour.h"

namespace mk::content {

/// Hides its object `seconds` after each time it is shown: a passing word such as "Missed!"
/// is gone before the next aim comes up, whoever showed it.
class ShownForAWhile : public Behaviour {
    MK_COMPONENT(ShownForAWhile, Behaviour)
public:
    float seconds = 1.2f;

    void onEnable() override;
    void Hide();
};

} // namespace mk::content
