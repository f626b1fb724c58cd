#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// The page a launch from a reward reminder opens: Claim pays 1000 coins, Continue closes it.
/// Lives under the first scene's canvas.
class NotificationRewardHandler : public Behaviour {
    MK_COMPONENT(NotificationRewardHandler, Behaviour)
public:
    Ref<GameObject> PopUp;
    Ref<GameObject> ClaimBtn;
    Ref<GameObject> ContinueBtn;
    static Ref<NotificationRewardHandler> Instance;

    static constexpr int kRewardCoins = 1000;

    void onCreate() override;
    void onDestroy() override;
    void Open();
    void ClaimBtnClick();
    void ContinueBtnClick();
    void Close() {}

private:
    // the claim button takes 0.8 s to shrink away; a second tap in that time pays nothing
    bool paid_ = false;
};

} // namespace mk
