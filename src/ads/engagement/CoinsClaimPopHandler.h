#pragma once
#include "ads/core/AdManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;
class Text;

/// The coin-claim popup: confirms coins the framework just granted and offers more for one
/// more reward video. The grants open it (IAPCallbacksHandler::AddCoins). Lives under the
/// first scene's canvas.
class CoinsClaimPopHandler : public Behaviour {
    MK_COMPONENT(CoinsClaimPopHandler, Behaviour)
public:
    static Ref<CoinsClaimPopHandler> instance;
    Ref<GameObject> PopUp;
    Ref<GameObject> CloseBtn;
    /// The thanks line.
    Ref<Text> Desc;
    /// The amount line.
    Ref<Text> RewardDesc;

    void onCreate() override;
    void onDestroy() override;

    /// Waits for a page when none is up (PopupGate), then shows the popup for `Coins`.
    void Open(int Coins, AdManager::RewardDescType rewardType);
    void Close();
    void WatchVideoClick();

    /// The thanks line for a kind of grant; null leaves the scene's text.
    static const char* thanksLine(AdManager::RewardDescType rewardType);

private:
    void show(int coins, AdManager::RewardDescType rewardType);
    void videoAnswered(bool rewarded);
};

} // namespace mk
