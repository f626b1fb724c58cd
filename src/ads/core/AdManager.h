#pragma once
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// Hub of the ad framework: every page and level event reports itself here. Until the
/// framework's rules are configured it shows nothing: reports are recorded, popup
/// requests continue at once and a reward video is granted only when one is available.
class AdManager : public Behaviour {
    MK_COMPONENT(AdManager, Behaviour)
public:
    enum class PageType {
        Menu = 0,
        LvlSelection = 1,
        Upgrade = 2,
        InGame = 3,
        LC = 4,
        LF = 5,
        PreLF = 6,
        PLFToLF = 7,
        PLFToGame = 8,
        PauseReset = 9,
        LCPage = 10,
        LFPage = 11
    };
    enum class RewardType {
        WelcomeGift = 0,
        Coins = 1,
        DoubleCoins = 2,
        Resume = 3,
        WatchVideoAgain = 4,
        fullNitro = 5
    };
    enum class RewardDescType {
        WelcomeGift = 0,
        WatchVideo = 1,
        Sharing = 2,
        Rating = 3,
        Notification = 4,
        Other = 5
    };
    using RewardVideoCallback = std::function<void(bool rewarded)>;
    using RatePopupCallback = std::function<void()>;
    using UpgradeUnlockCallback = std::function<void()>;

    static Ref<AdManager> instance;
    /// The loading overlay of the first scene.
    Ref<GameObject> Loading;
    /// Whether a reward video can be shown and watched to its reward; stands in for the ad
    /// networks until their rotation is wired (a setting of the sandbox networks after that).
    bool rewardVideoAvailable = false;

    struct Report {
        PageType page;
        int level;
        int score;
    };
    /// Reports in the order they arrived (bounded), for the framework's rules and for tests.
    const std::vector<Report>& reports() const { return reports_; }

    void onCreate() override;
    void RunActions(PageType CurrentPage, int LvlNo, int score);
    void ShowRatePopWithCallback(int level, RatePopupCallback continuation);
    void CheckUpgradeUnlockPopup(int level, UpgradeUnlockCallback continuation);
    void ShowRewardVideoWithCallback(RewardVideoCallback callback);

    static const char* pageName(PageType p);

private:
    std::vector<Report> reports_;
};

} // namespace mk
