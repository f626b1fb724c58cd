#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// A rate-us button: opens the rating popup, and goes dead once the player rated. Needs a
/// Button on its own object.
class RateBtnHandler : public Behaviour {
    MK_COMPONENT(RateBtnHandler, Behaviour)
public:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void RateClicked();
    void SuccessCallBack();

private:
    int listener_ = 0;
};

} // namespace mk
