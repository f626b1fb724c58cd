#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// The menu's daily reward button: opens the daily reward popup of the first scene, the one
/// way a player meets it.
class DailyRewardButton : public Behaviour {
    MK_COMPONENT(DailyRewardButton, Behaviour)
public:
    /// Skipped when the popup is not in the game.
    void BtnClick();
};

} // namespace mk
