#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ads/core/PopupSeat.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace mk {

class GameObject;

/// Hub of the ad framework. Lives in the first scene on a kept object, counts launches,
/// takes the player from the first scene to the menu, holds what the remote documents
/// configure, and decides on every page report (RunActions) about interstitials, menu
/// ads, popups, first-time markers and analytics.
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
    enum class GameCategory {
        Driving = 0,
        Simulation = 1,
        Action = 2,
        Racing = 3,
        Casual = 4,
        Tapping = 5,
        Match3 = 6,
        Other = 7
    };
    enum class GameResolution { LandScape = 0, Portrait = 1 };
    using RewardVideoCallback = std::function<void(bool rewarded)>;
    using RatePopupCallback = std::function<void()>;
    using UpgradeUnlockCallback = std::function<void()>;

    static Ref<AdManager> instance;

    // ---- set in the scene ----
    /// The first scene's loading overlay; carries a LoadingPage.
    Ref<GameObject> Loading;
    GameCategory Game_Category = GameCategory::Action;
    GameResolution Game_Resolution = GameResolution::LandScape;
    /// The first scene's canvas: every child but the last three is one of the framework's popups.
    Ref<GameObject> Canvasobj;

    // ---- configuration (the remote documents write most of it) ----
    float menuAdDelay = 1;
    std::string AllCommonUrl;
    std::string MenuAdUrl;
    std::vector<int> RatingPopInLevels;
    std::vector<int> SharingPopInLevels;
    std::vector<int> Watchvideoupgradelevelcomplete;
    std::string ShareUrl;
    std::string RateDesc;
    std::string ShareDesc;
    std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
    std::array<int, 5> MenuAdInPages{1, 0, 0, 0, 0};
    int AdsStartFromSession = 0;
    int IsMoreGamesOn = 0;
    std::vector<int> RotationAdsList{1, 2, 3};
    std::vector<int> RotationVideoAdsList{1, 2, 3};
    int AdDelay = 90;
    int AdStartdelay = 60;
    float LcAdDelay = 0;
    float LfAdDelay = 0;
    float PreLfAdDelay = 0;
    float LsAdDelay = 0;
    float AdCallDelay = 0.5f;
    int RateCoins = 0;
    int ShareCoins = 0;
    int WelcomeGiftReward = 0;
    int RewardToWatchAnotherVideo = 0;
    std::string MgLink;
    std::string ExitLink;
    int DailyRewardStartFromSessionCount = 0;
    int PlayServicesStartFrom = 0;
    int IsMenuAdOnlyOnce = 1;
    std::vector<Texture> MenuAdTextures;
    std::vector<std::string> MenuAdImgLink;
    std::vector<std::string> MenuAdLinkTo;
    std::vector<Sprite> MgImgList;
    std::vector<std::string> MgImgLinkList;
    std::vector<std::string> MgLinkToList;
    std::vector<std::string> GameAdsVidoLinkList;
    std::vector<std::string> GameAdsLinkToList;
    std::vector<std::string> MiniGameAdsVidoLinkList;
    std::vector<std::string> MiniGameAdsLinkToList;
    std::vector<int> MiniGameAdsDownloadedIndexList;
    int MiniAdStartFrmSession = 0;
    int MiniAdStartFrmTime = 0;

    // ---- state ----
    int SessionCount = 0;
    int AdIndexAtRAdsList = 0;
    int AdIndexAtVideoRAdsList = 0;
    int GameAdIndex = 0;
    int VideoRewardCoins = 0;
    RewardType VideoRewardType = RewardType::Coins;
    float LastAdShownTime = 0;
    int CurrentMenuAdIndex = -1;
    bool IsMenuLoaded = false;
    RewardVideoCallback RewardSuccessEvent;
    RatePopupCallback RateSuccessEvent;
    UpgradeUnlockCallback UpgradeSuccessEvent;
    bool IsMenuadloaded = false;
    /// Set when the gun offer or the daily reward has opened in this launch. Nothing in the game
    /// reads it: the rating and share popups follow their own levels and markers.
    bool Sessionpopupopened = false;
    std::vector<Ref<GameObject>> Allpopups;
    std::string CurrentPageName;
    /// The engagement popups the start and the level flow open; each fills its seat when it
    /// is in the game. The welcome page's close goes on with LoadFirstScene, the rating
    /// popup's with RatePopupCheckDone.
    PopupSeat WelcomePage{"The welcome page"};
    PopupSeat RatePopup{"The rating popup"};

    struct Report {
        PageType page;
        int level;
        int score;
    };
    /// Reports in the order they arrived (the last 256).
    const std::vector<Report>& reports() const { return reports_; }
    /// Whether the menu ad was shown this launch on the page of menu ad slot `slot` (0..4).
    bool menuAdShownIn(int slot) const;

    void onCreate() override;
    void onEnable() override;
    void onStart() override;

    void RunActions(PageType CurrentPage, int LvlNo, int score);
    void LoadFirstScene();
    /// Step routine: after `waitTime` seconds, the menu scene unless it was asked for already.
    void OpenMenuScene(float waitTime, bool IsFromXml);
    bool isWifi_OR_Data_Availble() const;
    void RequestAd();
    void ShowAd();
    void RequestRewardVideo();

    // the rotation positions
    void SetInitialAdIndex(bool IsGotXmlData);
    /// Starts the networks the document switched on.
    void startConfiguredNetworks();
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    void setNextGameAdIndex();
    void RequestAdWithDelay();

    // popup triggers; each callback runs exactly once
    void ShowRatePopWithCallback(int LvlNo, RatePopupCallback SuccessCallback);
    bool CheckAndDisplayRatePopUp(int LvlNo);
    void RatePopupCheckDone();
    bool CheckAndDisplayPopUp(int LvlNo);
    void CheckUpgradeUnlockPopup(int LvlNo, UpgradeUnlockCallback SuccessCallback);
    void UpgradeUnlockPopupCheckDone();
    void ShowRatePopUp();
    void ShowSharePopUp();
    void CloseAllactivepopups();
    bool Checkanyactivepopupmethod() const;

    // reward videos and grants
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    void ShowRewardVideo(int coins, RewardType type);
    /// From the network wrappers, once per closed rewarded video.
    void VideoWatchedSuccessfully(bool isRewarded);
    /// Step routine: after `waitTime` seconds of game time, the coins with the coin-claim popup.
    void AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
    void FacebookShare(int rewardCoins);
    void ShareIT();
    void YoutubeSubscribe(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void FBLike(int rewardCoins);
    void InstagramFollow(int rewardCoins);
    /// Whether a rewarded video of a network in the reward rotation is loaded now.
    bool rewardVideoReady() const;

    // forwarders and links
    void ShowLeaderBoards();
    void ShowAchievements();
    void UnlockAchievements(int LvlNo);
    void SubmitScore(int score);
    void ShowSocialBtns();
    void HideSocialBtns();
    void ShowLCMoreGames();
    void HideLCMoreGames();
    void ShowToast(const std::string& msg);
    void SetCurrentMenuAdIndex();
    void ShowMoreGames();
    void Privacypolicybuttonfunction();
    void Termsofserviceuttonfunction();
    void GoToPush();

    /// The category document's path under the configuration host.
    static const char* categoryPath(GameCategory category);
    static const char* pageName(PageType p);
    /// The first-time marker keys are written once, with 1.
    static void writeMarker(const std::string& key);

private:
    Routine openMenuSceneRoutine(float waitTime);
    Routine addCoinsRoutine(float waitTime, int coins, RewardDescType TypeofDesc);
    void showRewardTurn();
    void follow(const char* setting, const char* usedKey, int rewardCoins);
    void menuAdRule(int slot, bool& shown, bool alwaysSetFlag);
    void analytics(PageType page, int LvlNo);
    void pageMarker(int LvlNo, const char* suffix, const char* later);
    void onSceneLoaded();

    std::string Privacypolicyurl;
    std::string Termofserviceurl;
    std::string developerPage;
    float PopUpDelayTime = 1;
    bool IsMenuAdOpenedInMenu = false;
    bool IsMenuAdOpenedInLvlSelection = false;
    bool IsMenuAdOpenedInUpgrade = false;
    bool IsMenuAdOpenedInLC = false;
    bool IsMenuAdOpenedInLF = false;
    /// The level of the last complete page: leaving it by next reports the level that follows.
    int completedLevel_ = 0;
    std::vector<Report> reports_;
    bool listening_ = false;
};

} // namespace mk
