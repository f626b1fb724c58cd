#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// The daily reward popup: free coins, or twice as many for a reward video; its layouts take
/// turns across runs ("Dailyrewardpopup"). Nothing in the game's flow opens it: the menu's
/// daily reward button does. Its buttons show 3 s after it opens, not while a menu ad is up.
class Dailyrewardscript : public Behaviour {
    MK_COMPONENT(Dailyrewardscript, Behaviour)
public:
    static Ref<Dailyrewardscript> Obj;
    int Sessioncount = 0;
    int Popuptype = 0;
    std::vector<Ref<GameObject>> Rewardpopuptypes;
    std::vector<Ref<GameObject>> Allclaimsbuttons;
    bool Popupopened = false;
    float timervalue = 0;

    static constexpr int kClaimCoins = 1000;
    static constexpr int kVideoCoins = 2000;

    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    void EnableDailyrewardpopup();
    void Open();
    void EnableAllcalimsbuttons();
    void ClaimRewardbuttonfunction();
    void Watchvideorewardbuttonfunction();
};

} // namespace mk
