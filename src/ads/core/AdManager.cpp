/*
 * Runs the advertising and popup flow around the game, from program start to each page the player
 * reaches. On start it raises a loading overlay, passes the welcome page and opens the menu scene;
 * after that, pages report themselves through RunActions, which requests or schedules ads, shows
 * menu ad pictures and writes one-time markers. Interstitials and reward videos each follow a
 * rotation list of network codes with its own position, so request and show must read the same
 * position before it moves on. Callers waiting on a reward video or popup leave a callback here,
 * which is cleared before it runs. Handlers are looked up at each use and may be absent.
 */
#include "ads/core/AdManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ads/core/AllAdsHandler.h"
#include "ads/core/FacebookAdHandler.h"
#include "ads/core/IAPCallbacksHandler.h"
#include "ads/core/XMLLoadHandler.h"
#include "ads/engagement/PlayServicesHandler.h"
#include "ads/engagement/SharePopHandler.h"
#include "ads/engagement/SocialBtnsController.h"
#include "ads/promo/MenuAdPageHandler.h"
#include "ads/promo/MoreGamesHandler.h"
#include "ads/promo/VideoController.h"
#include "ads/promo/WebViewController.h"
#include "game/session/StoreManager.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/core/Screen.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"
#include "platform/media/MediaSystem.h"
#include "platform/net/Reachability.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/MediaPlayer.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/services/SocialNetwork.h"
#include "platform/services/SystemBrowser.h"
#include "platform/services/Toasts.h"
#include "platform/services/WebViewBridge.h"
#include "platform/ui/RawImage.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/Watchvideoupgradescript.h"

namespace mk {

// Set in onCreate and read by callbacks that may run later, so each of them tests it for null
// before use.
Ref<AdManager> AdManager::instance;

MK_STATIC_RESET {
    AdManager::instance = nullptr;
}

// The timed calls below name their target by string, as in invoke("ShowAd", ...), so a method
// started that way has to be listed here under exactly the same name.
MK_METHODS(AdManager, MK_METHOD(AdManager, ShowAd), MK_METHOD(AdManager, RequestAd),
           MK_METHOD(AdManager, RequestAdWithDelay), MK_METHOD(AdManager, ShowRatePopUp),
           MK_METHOD(AdManager, ShowSharePopUp), MK_METHOD(AdManager, LoadFirstScene),
           MK_METHOD(AdManager, RatePopupCheckDone), MK_METHOD(AdManager, UpgradeUnlockPopupCheckDone),
           MK_METHOD(AdManager, CloseAllactivepopups), MK_METHOD(AdManager, ShowLeaderBoards),
           MK_METHOD(AdManager, ShowAchievements), MK_METHOD(AdManager, ShowSocialBtns),
           MK_METHOD(AdManager, HideSocialBtns), MK_METHOD(AdManager, ShowLCMoreGames),
           MK_METHOD(AdManager, HideLCMoreGames), MK_METHOD(AdManager, SetCurrentMenuAdIndex),
           MK_METHOD(AdManager, ShowMoreGames), MK_METHOD(AdManager, Privacypolicybuttonfunction),
           MK_METHOD(AdManager, Termsofserviceuttonfunction), MK_METHOD(AdManager, GoToPush))

namespace {

// The stored count is raised once per start in onStart and read again by ShowAd and
// RequestAdWithDelay, so they must all share this key.
const char* const kSessionCount = "SessionCount";

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The network whose turn `position` is in a rotation; none before the rotation starts or when it is empty.
std::optional<int> turnAt(const std::vector<int>& rotation, int position) {
    if (position < 0 || rotation.empty()) return std::nullopt;
    // The remainder keeps the index valid when a list has become shorter since its position was
    // last moved: position 3 in a list of 2 gives entry 1.
    return rotation[static_cast<std::size_t>(position) % rotation.size()];
}

// Seconds of real time since start-up. The spacing between interstitials is measured on this
// clock, and LastAdShownTime holds a value of it.
double now() {
    return Time::realtimeSinceStartup();
}

// The pieces of the framework that other parts of the game bring (popups, game services,
// web view) are reached only when they are there; until then the call is logged.
void absent(const char* what) {
    Log::info(std::string(what) + " is not in this build; skipped");
}

} // namespace

// The names are picked by the enum's numeric value, so their order has to follow PageType. A new
// page needs an entry here and a higher bound in the check below, else it is logged as "?".
const char* AdManager::pageName(PageType p) {
    static const char* const names[] = {"Menu",      "LvlSelection", "Upgrade", "InGame",
                                        "LC",        "LF",           "PreLF",   "PLFToLF",
                                        "PLFToGame", "PauseReset",   "LCPage",  "LFPage"};
    const int i = static_cast<int>(p);
    return i >= 0 && i < 12 ? names[i] : "?";
}

const char* AdManager::categoryPath(GameCategory category) {
    switch (category) {
    case GameCategory::Driving:
        return "/ads2018/Driving.xml";
    case GameCategory::Simulation:
        return "/ads2018/Simulation.xml";
    case GameCategory::Action:
        return "/ads2018/Action.xml";
    case GameCategory::Racing:
        return "/ads2018/Racing.xml";
    case GameCategory::Casual:
        return "/ads2018/Casual.xml";
    case GameCategory::Tapping:
        return "/ads2018/Tapping.xml";
    case GameCategory::Match3:
        return "/ads2018/Match3.xml";
    case GameCategory::Other:
        return "/ads2018/Innovative.xml";
    }
    // Reached only with a value outside the listed categories, which then gets the same document
    // as Other.
    return "/ads2018/Innovative.xml";
}

// Writes the key only the first time, so reaching a page again leaves the stored value as it was.
void AdManager::writeMarker(const std::string& key) {
    if (!Prefs::hasKey(key)) Prefs::setInt(key, 1);
}

// Slot numbers match those RunActions passes to menuAdRule: 0 menu, 1 level selection, 2 upgrade,
// 3 level complete, 4 level fail. Other numbers count as not shown.
bool AdManager::menuAdShownIn(int slot) const {
    switch (slot) {
    case 0:
        return IsMenuAdOpenedInMenu;
    case 1:
        return IsMenuAdOpenedInLvlSelection;
    case 2:
        return IsMenuAdOpenedInUpgrade;
    case 3:
        return IsMenuAdOpenedInLC;
    case 4:
        return IsMenuAdOpenedInLF;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- creation and start

void AdManager::onCreate() {
    Log::info("------ AdManager OnAwake 11");
    instance = this;
    CurrentMenuAdIndex = -1;
    IsMoreGamesOn = 0;
    // Starting one full delay in the past lets the first interstitial through the spacing check:
    // with a delay of 60 this is -60, and -60 + 60 gives a ready time of 0.
    LastAdShownTime = static_cast<float>(-AdDelay);
    ShareUrl = Settings::getString("share-url");
    Privacypolicyurl = Settings::getString("privacy-url");
    Termofserviceurl = Settings::getString("terms-url");
    developerPage = Settings::getString("developer-url");
    MenuAdUrl = XMLLoadHandler::configHost() + categoryPath(Game_Category);
    // An address that was already set is kept; only an empty one is built from the configuration
    // host.
    if (AllCommonUrl.empty()) AllCommonUrl = XMLLoadHandler::configHost() + "/ads2018/allcomman.xml";
    // The sound switch mutes the videos too; until the menu first writes it, it is on.
    MediaSystem::current().setMuteRule([] {
        // A switch that was never written yields an empty optional, which does not equal an
        // optional holding false, so only a stored "off" mutes.
        return StoreManager::switchValue(StoreManager::ISPLAYING_SOUND) == std::optional<bool>(false);
    });
    MediaPlayer::playFullScreen("SplashVideo.mp4", MediaPlayer::Options{});
    Screen::setKeepAwake(true);
    AnalyticsSink::initialise();
}

void AdManager::onEnable() {
    // Enabling can happen more than once in an object's life. The flag keeps the listener from
    // being added again, which would run onSceneLoaded several times for one load.
    if (listening_) return;
    listening_ = true;
    Ref<AdManager> self = this;
    Program::current().scenes().addLoadedListener(*this, [self](const std::string&) {
        if (AdManager* me = self.get(); me && me->isActiveAndEnabled()) me->onSceneLoaded();
    });
}

void AdManager::onSceneLoaded() {
    // Takes down the loading overlay once the scene with build index 1 is active; loads of other
    // scenes leave it as it is.
    if (Program::current().scenes().activeBuildIndex() == 1) setActive(Loading, false);
}

void AdManager::onStart() {
    setActive(Loading, true);
    LoadFirstScene();
    // The count is 1 in the first session, since a missing key reads as 0 before the increment.
    // ShowAd treats that session specially, so the increment belongs here, once per start.
    Prefs::setInt(kSessionCount, Prefs::getInt(kSessionCount, 0) + 1);
    SessionCount = Prefs::getInt(kSessionCount, 1);
    gameObject()->setName("AdManager");
    // Puts the rotations on their first entries without starting the networks, because the
    // configuration document has not been handed over at this point.
    SetInitialAdIndex(false);
    DailyRewardStartFromSessionCount = 2;
    // Replaces whatever value the field had: the automatic sign-in in the Menu report is tried
    // from the second session on.
    PlayServicesStartFrom = 2;
    if (AllAdsHandler* ads = AllAdsHandler::instance.get()) ads->IsFBAdsOn = 0;
    if (GameObject* canvas = Canvasobj.get()) {
        Allpopups.clear();
        const auto& children = canvas->transform()->children();
        // Collects the canvas's children except the last three, so the order of children in the
        // scene matters: of five, the first two are taken. Adding 3 to the index instead of
        // subtracting it from the size avoids unsigned wrap-around when there are fewer than
        // three.
        for (std::size_t i = 0; i + 3 < children.size(); ++i)
            Allpopups.emplace_back(children[i]->gameObject());
    }
    Prefs::setString("NewSessionStart", "false");
}

// ---------------------------------------------------------------- to the menu scene

void AdManager::LoadFirstScene() {
    Log::info("------- LoadFirstScene");
    setActive(Loading, false);
    // The welcome page holds back the menu until its key is stored. This method is therefore
    // entered again from the page's close callback, and each entry repeats the test from the top.
    if (!Prefs::hasKey("IsGotWelcomeGift")) {
        Log::info("------Give welcome gift");
        if (WelcomePage.filled()) {
            // accepted, it stores the key; claimed, it does not, and opens again from here
            WelcomePage.open([] {
                if (AdManager* ad = instance.get()) ad->LoadFirstScene();
            });
            return;
        }
        WelcomePage.open({}); // absent: the start goes on to the menu
    }
    // Several entries can lead here, so a menu that is already open is not loaded a second time.
    if (IsMenuLoaded) return;
    setActive(Loading, true);
    const XMLLoadHandler* xml = XMLLoadHandler::Instance.get();
    const bool documentRead = xml && xml->IsXmlDataLoaded;
    // With menu ads to wait for, at most 4 s, and none when the menu ad page already holds a picture.
    const MenuAdPageHandler* page = MenuAdPageHandler::instance.get();
    const RawImage* picture = page ? page->MenuAdImgNew.get() : nullptr;
    // A zero in MenuAdInPages[0] counts only once the document has been read; before that it may
    // just be the starting value, and the wait stays at 4 s. For example, document read with entry
    // 0 gives 0 s, document read with entry 1 and no picture gives 4 s.
    const float wait = documentRead && MenuAdInPages[0] == 0 ? 0.0f
                       : picture && picture->texture()       ? 0.0f
                                                             : 4.0f;
    OpenMenuScene(wait, false);
}

void AdManager::OpenMenuScene(float waitTime, bool) {
    startRoutine(openMenuSceneRoutine(waitTime));
}

Routine AdManager::openMenuSceneRoutine(float waitTime) {
    co_await waitSeconds(waitTime);
    // Tested again after the wait because two of these routines can be pending at once, say when
    // the start was entered twice. The first to finish sets the flag and the later one ends here.
    if (IsMenuLoaded) {
        Log::info("--------- Open Menu Scene menu loaded break");
        co_return;
    }
    cancelInvoke("OpenMenuScene");
    if (GameObject* overlay = Loading.get())
        if (auto* page = overlay->getComponent<LoadingPage>()) {
            // The loading page takes its target from this static, so it is set before Gotolevel is
            // called.
            LoadingPage::Levelname = "UI";
            page->Gotolevel(false);
        }
    IsMenuLoaded = true;
}

bool AdManager::isWifi_OR_Data_Availble() const {
    return Reachability::isOnline();
}

// ---------------------------------------------------------------- page reports

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
    Log::info(std::string("----- RunActions pageType=") + pageName(CurrentPage) +
              " lvl=" + std::to_string(LvlNo) + " CurrentPageName=" + CurrentPageName);
    // Keeps the latest 256 reports: when the list is full, the oldest is dropped before the new
    // one is added.
    if (reports_.size() >= 256) reports_.erase(reports_.begin());
    reports_.push_back({CurrentPage, LvlNo, score});
    switch (CurrentPage) {
    case PageType::Menu:
        Log::info("IsMenuAdOnlyOnce=" + std::to_string(IsMenuAdOnlyOnce) + " index=" +
                  std::to_string(CurrentMenuAdIndex) + " images=" + std::to_string(MenuAdTextures.size()));
        menuAdRule(0, IsMenuAdOpenedInMenu, false);
        // An entry of AdInPages switches its page on when it equals its index plus one: 2 at index
        // 1 for level selection, 3 at index 2 for upgrade. The menu requests an interstitial early
        // when either of these pages, which show one, is switched on.
        if (AdInPages[1] == 2 || AdInPages[2] == 3) RequestAd();
        RequestRewardVideo();
        if (SessionCount >= PlayServicesStartFrom) {
            Log::info("------------ Call PlayServices CheckAutoSignIn");
            if (PlayServicesHandler* services = PlayServicesHandler::instance.get())
                services->CheckAutoSignIn();
        }
        writeMarker("MenuEvent");
        break;
    case PageType::LvlSelection:
        CurrentPageName = "LevelSelection";
        RequestRewardVideo();
        if (AdInPages[1] == 2) {
            Log::info("--- LS Ad");
            // Only the attempt is scheduled here. ShowAd checks session, spacing and rotation
            // itself when the delay has run out, so a scheduled call may end up showing nothing.
            invoke("ShowAd", LsAdDelay);
        }
        menuAdRule(1, IsMenuAdOpenedInLvlSelection, false);
        writeMarker("LevelSelectionEvent");
        break;
    case PageType::Upgrade:
        RequestRewardVideo();
        if (AdInPages[2] == 3) {
            Log::info("--- upgrade Ad");
            invoke("ShowAd", LsAdDelay);
        }
        menuAdRule(2, IsMenuAdOpenedInUpgrade, false);
        writeMarker("UpgradeEvent");
        break;
    case PageType::InGame:
        RequestRewardVideo();
        // the interstitial for the level's end is loaded while the level runs
        if (AdInPages[3] == 4 || AdInPages[4] == 5 || AdInPages[5] == 6) invoke("RequestAd", AdCallDelay);
        pageMarker(LvlNo, "_Start", "StartEvent");
        break;
    case PageType::LC:
        CurrentPageName = "Complete";
        // the share belongs to the level just won, not to the one next brings
        CheckAndDisplayPopUp(completedLevel_ > 0 ? completedLevel_ : LvlNo);
        if (AdInPages[3] == 4) {
            Log::info("--- LC Ad");
            invoke("ShowAd", LcAdDelay);
        }
        break;
    case PageType::LF:
        CurrentPageName = "Fail";
        if (AdInPages[5] == 6) {
            Log::info("--- LF Ad");
            invoke("ShowAd", LfAdDelay);
        }
        break;
    case PageType::PreLF:
        if (AdInPages[4] == 5) {
            Log::info("--- PLF Ad");
            invoke("ShowAd", PreLfAdDelay);
        }
        break;
    case PageType::LCPage:
        CurrentPageName = "Complete";
        // Remembered for the LC report, which can arrive with the number of the next level. LCPage
        // has to be reported before LC for this to hold the level just won; without it, LC falls
        // back on its own LvlNo.
        completedLevel_ = LvlNo;
        UnlockAchievements(LvlNo);
        if (score > 0) SubmitScore(score);
        pageMarker(LvlNo, "_Complete", "CompleteEvent");
        menuAdRule(3, IsMenuAdOpenedInLC, true);
        break;
    case PageType::LFPage:
        CurrentPageName = "Fail";
        pageMarker(LvlNo, "_Fail", "FailEvent");
        menuAdRule(4, IsMenuAdOpenedInLF, true);
        break;
    // These pages have no ad or marker of their own. They are still kept in the list of reports
    // above.
    case PageType::PLFToLF:
    case PageType::PLFToGame:
    case PageType::PauseReset:
        break;
    }
    analytics(CurrentPage, LvlNo);
}

void AdManager::pageMarker(int LvlNo, const char* suffix, const char* later) {
    // Levels up to 9 get a marker each and all later ones share one: level 3 with "_Start" writes
    // "3_Start", while levels 10 and 25 both use "StartEvent", which is written once.
    writeMarker(LvlNo <= 9 ? std::to_string(LvlNo) + suffix : std::string(later));
}

// Shows the current menu ad picture on a page if the slot is switched on with 1 and not used up.
// `shown` refers to the page's own member flag. With alwaysSetFlag, as for the level-end pages,
// one showing uses the slot up; otherwise it does so only when IsMenuAdOnlyOnce is 1.
void AdManager::menuAdRule(int slot, bool& shown, bool alwaysSetFlag) {
    if (MenuAdInPages[static_cast<std::size_t>(slot)] != 1 || shown) return;
    // The index is -1 until SetCurrentMenuAdIndex has found a picture, and the list may differ in
    // length from when it was chosen, so both ends are checked before indexing.
    if (CurrentMenuAdIndex < 0 || CurrentMenuAdIndex >= static_cast<int>(MenuAdTextures.size())) return;
    const Texture picture = MenuAdTextures[static_cast<std::size_t>(CurrentMenuAdIndex)];
    if (!picture) return;
    MenuAdPageHandler* page = MenuAdPageHandler::instance.get();
    if (!page) {
        absent("The menu ad page");
        return;
    }
    if (RawImage* holder = page->MenuAdImgNew.get()) holder->setTexture(picture);
    Log::info("Menu ad " + std::to_string(CurrentMenuAdIndex) + " shown on slot " + std::to_string(slot));
    page->Open();
    // Set only after the page was really opened: the early returns above leave the slot free, so a
    // picture that arrives late can still be shown at the next report.
    if (alwaysSetFlag || IsMenuAdOnlyOnce == 1) shown = true;
}

void AdManager::analytics(PageType page, int LvlNo) {
    const char* content = page == PageType::InGame ? "Level Start"
                          : page == PageType::LC   ? "Level Complete"
                          : page == PageType::LF   ? "Level Fail"
                                                   : nullptr;
    // Pages without a content type send nothing, and an event raised before the sink is ready is
    // dropped, not queued.
    if (!content || !AnalyticsSink::isReady()) return;
    AnalyticsSink::logEvent(AnalyticsSink::kLevelStart,
                            {{AnalyticsSink::kLevelName, "Level" + std::to_string(LvlNo)},
                             {AnalyticsSink::kContentType, content}});
}

// ---------------------------------------------------------------- interstitials

void AdManager::RequestAd() {
    Log::info("-------AdManager RequestAd");
    if (!isWifi_OR_Data_Availble()) return;
    // Drops a delayed request that is still waiting, so repeated calls leave at most one pending.
    cancelInvoke("RequestAdWithDelay");
    const double t = now();
    const double ready = static_cast<double>(LastAdShownTime) + AdDelay;
    if (t < ready) {
        Log::info("-------AdManager RequestAd with delay call Invoke");
        // Waits half of the time left, so that the ad has the other half to load before it may be
        // shown. Last shown at 100 with a delay of 60 gives ready at 160; a call at 120 has 40 s
        // left and requests after 20 s, at 140.
        invoke("RequestAdWithDelay", static_cast<float>((ready - t) * 0.5));
    } else {
        RequestAdWithDelay();
    }
}

// Shows the interstitial whose turn it is, provided the session count, the first-session start
// delay and the spacing since the last one all allow it. A refused call changes neither the turn
// nor the last-shown time.
void AdManager::ShowAd() {
    Log::info("------------ Show Ad ----------- AdIndexAtRAdsList=" + std::to_string(AdIndexAtRAdsList));
    SessionCount = Prefs::getInt(kSessionCount, 1);
    if (SessionCount < AdsStartFromSession) return;
    const double t = now();
    // In the first session alone, ads also wait until the program has run for AdStartdelay
    // seconds.
    if (SessionCount == 1 && t < AdStartdelay) return;
    const std::optional<int> turn = turnAt(RotationAdsList, AdIndexAtRAdsList);
    if (turn && t >= static_cast<double>(LastAdShownTime) + AdDelay) {
        const int code = *turn;
        AllAdsHandler* all = AllAdsHandler::instance.get();
        FacebookAdHandler* fb = FacebookAdHandler::instance.get();
        if (code == 2) {
            Log::info("----- Show Admobe Interstitial Ad");
            if (all) all->ShowAdmobInterstitial();
        } else if (code == 4) {
            Log::info("----- Show FB interstitial Ad");
            if (fb) fb->ShowFBInterstitial();
        } else if (code == 5) {
            Log::info("----- Show GameAd");
            if (all) all->ShowGameAd();
        } else {
            Log::info("----------- Ads Not Activated");
        }
        // The time and the turn move on whichever branch ran, so a code that no branch knows
        // cannot hold the rotation in place; it costs one spacing period instead.
        LastAdShownTime = static_cast<float>(t);
        setNextInterstitialAdIndex();
    } else {
        Log::info("------- Wait for addelay or Ads Not Activated");
    }
}

// Loads the ad for the current turn without moving the turn, so that the next ShowAd finds the
// same network. RequestAd comes here directly or through a timer, which is why the session count
// is read afresh.
void AdManager::RequestAdWithDelay() {
    Log::info("--- Request AdWith Delay SessionCount=" + std::to_string(SessionCount) + " " +
              std::to_string(AdsStartFromSession));
    SessionCount = Prefs::getInt(kSessionCount, 1);
    if (SessionCount < AdsStartFromSession) return;
    AllAdsHandler* all = AllAdsHandler::instance.get();
    if (all) all->RequestNextAdInFail = 0;
    const std::optional<int> turn = turnAt(RotationAdsList, AdIndexAtRAdsList);
    if (!turn) return;
    const int code = *turn;
    if (code == 2 && all) {
        all->RequestAdmobInterstitial();
    } else if (code == 4) {
        // The house ad is requested only when there is at least one video link to play.
        if (FacebookAdHandler* fb = FacebookAdHandler::instance.get()) fb->LoadFBInterstitial();
    } else if (code == 5 && !GameAdsVidoLinkList.empty()) {
        if (VideoController* video = VideoController::_instance.get())
            video->LoadGameAd();
        else
            absent("The house video controller");
    }
}

// Asks every network in the rotation, not only the one whose turn it is, so later turns have a
// chance to be loaded too. A code listed twice is asked twice.
void AdManager::RequestRewardVideo() {
    Log::info("Reward ad request");
    for (int code : RotationVideoAdsList) {
        if (code == 2) {
            if (AllAdsHandler* all = AllAdsHandler::instance.get()) all->RequestAdmobRewardBasedVideo();
        } else if (code == 4) {
            if (FacebookAdHandler* fb = FacebookAdHandler::instance.get()) fb->LoadFBRewardedVideo();
        }
    }
}

bool AdManager::rewardVideoReady() const {
    const AllAdsHandler* all = AllAdsHandler::instance.get();
    const FacebookAdHandler* fb = FacebookAdHandler::instance.get();
    // While a reward video is marked as requested, new offers are refused, so none is reported as
    // ready even if another one has loaded.
    if (all && all->IsRewardVideoRequested) return false;
    return (all && all->admobRewardLoaded()) || (fb && fb->IsRewardLoaded);
}

void AdManager::SetInitialAdIndex(bool IsGotXmlData) {
    Log::info("---- SetInitialAdIndex");
    // The positions start one before the first entry, and the three calls below move each to 0.
    // Calling this again, for instance after new lists were read, restarts all rotations.
    AdIndexAtRAdsList = AdIndexAtVideoRAdsList = GameAdIndex = -1;
    setNextInterstitialAdIndex();
    setNextVideoAdIndex();
    setNextGameAdIndex();
    if (IsGotXmlData) startConfiguredNetworks();
}

void AdManager::startConfiguredNetworks() {
    // with the document read, the network wrappers start the networks it switched on
    if (AllAdsHandler* all = AllAdsHandler::instance.get())
        all->InitAdTypes();
    else
        absent("The ad network wrappers");
}

namespace {
// Moves to the next entry and wraps at the end: with length 3, position 2 becomes 3 and then 0. An
// empty list also gives 0, and turnAt answers that case with no turn.
void advance(int& position, std::size_t length) {
    ++position;
    if (position >= static_cast<int>(length)) position = 0;
}
} // namespace

void AdManager::setNextInterstitialAdIndex() {
    advance(AdIndexAtRAdsList, RotationAdsList.size());
}
void AdManager::setNextVideoAdIndex() {
    advance(AdIndexAtVideoRAdsList, RotationVideoAdsList.size());
}
void AdManager::setNextGameAdIndex() {
    advance(GameAdIndex, GameAdsVidoLinkList.size());
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    Log::info("------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList=" +
              std::to_string(AdIndexAtVideoRAdsList));
    const AllAdsHandler* all = AllAdsHandler::instance.get();
    if (all && all->IsRewardVideoRequested) {
        // the video on screen answers the offer that started it, not this one
        Log::info("A reward video is on screen; this request is refused");
        if (SuccessCallback) SuccessCallback(false);
        return;
    }
    // Stored before the video is started, because VideoWatchedSuccessfully looks for it here when
    // the answer comes.
    RewardSuccessEvent = std::move(SuccessCallback);
    showRewardTurn();
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
    Log::info("------------ ShowRewardVideo Ad ----------- AdIndexAtVideoRAdsList=" +
              std::to_string(AdIndexAtVideoRAdsList));
    const AllAdsHandler* all = AllAdsHandler::instance.get();
    // Refused before the coins and reward type are written, so the video on screen keeps the
    // reward it was started with.
    if (all && all->IsRewardVideoRequested) {
        Log::info("A reward video is on screen; this request is refused");
        return;
    }
    // This form leaves no callback of its own: the amount and type stay in these fields, and
    // without a waiting callback the result goes to the purchase callbacks handler.
    VideoRewardCoins = coins;
    VideoRewardType = type;
    showRewardTurn();
}

void AdManager::showRewardTurn() {
    const std::optional<int> turn = turnAt(RotationVideoAdsList, AdIndexAtVideoRAdsList);
    // An empty rotation shows nothing and calls nobody back.
    if (!turn) return;
    const int code = *turn;
    if (code == 2) {
        Log::info("-------- Show Admob reward based video");
        if (AllAdsHandler* all = AllAdsHandler::instance.get()) all->ShowAdmobRewardBasedVideo();
    } else if (code == 4) {
        Log::info("-------- Show FB reward based video");
        // Without this network's wrapper the turn is passed to the other ad handler, which may
        // show a different rewarded ad.
        if (FacebookAdHandler* fb = FacebookAdHandler::instance.get())
            fb->ShowFBRewardBasedVideo();
        else if (AllAdsHandler* all = AllAdsHandler::instance.get())
            all->ShowOtherRewardedAd();
    }
    setNextVideoAdIndex();
}

// Ends a reward video with its result. A waiting callback takes the result alone; the purchase
// callbacks handler is told only when there is none, so one video is not rewarded twice.
void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    Log::info(std::string("------ VideoWatchedSuccessfully isRewarded=") + (isRewarded ? "True" : "False"));
    if (RewardSuccessEvent) {
        // Moved out and cleared before the call, so that a callback which starts another video can
        // store a new one without having it wiped afterwards.
        RewardVideoCallback cb = std::move(RewardSuccessEvent);
        RewardSuccessEvent = nullptr;
        cb(isRewarded);
        return;
    }
    if (IAPCallbacksHandler* iap = IAPCallbacksHandler::instance.get()) iap->VideoRewardCallback(isRewarded);
}

void AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
    startRoutine(addCoinsRoutine(waitTime, coins, TypeofDesc));
}

Routine AdManager::addCoinsRoutine(float waitTime, int coins, RewardDescType TypeofDesc) {
    co_await waitSeconds(waitTime);
    // Looked up after the wait, as the handler may have gone in the meantime; the coins are then
    // not added.
    if (IAPCallbacksHandler* iap = IAPCallbacksHandler::instance.get())
        iap->AddCoins(coins, TypeofDesc, RewardType::Coins);
}

void AdManager::FacebookShare(int rewardCoins) {
    Log::info("Share " + ShareUrl);
    // a share that did not go out earns nothing
    Services::social().shareLink(ShareUrl,
                                 [self = Ref<AdManager>(this), rewardCoins](const std::string& error) {
                                     // The answer can arrive after this object is gone, so the
                                     // lambda holds a Ref and tests it. An empty error string
                                     // means the share went out.
                                     if (AdManager* ad = self.get(); ad && error.empty() && rewardCoins > 0)
                                         ad->AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing);
                                 });
}

void AdManager::ShareIT() {
    WebViewBridge::current().callStatic("shareIt", {"Sharing"});
}

// Opening the page is what counts: nothing reports back from the browser, so the key is stored at
// once and the coins follow after 2 s. The key is written even when there is no reward.
void AdManager::follow(const char* setting, const char* usedKey, int rewardCoins) {
    SystemBrowser::open(Settings::getString(setting));
    Prefs::setString(usedKey, "true");
    if (rewardCoins > 0) AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing);
}

void AdManager::YoutubeSubscribe(int rewardCoins) {
    follow("youtube-url", "YoutubeUsed", rewardCoins);
}
void AdManager::TwitterFollow(int rewardCoins) {
    follow("twitter-url", "TwitterUsed", rewardCoins);
}
void AdManager::FBLike(int rewardCoins) {
    follow("facebook-url", "FacebookUsed", rewardCoins);
}
void AdManager::InstagramFollow(int rewardCoins) {
    follow("instagram-url", "InstagramUsed", rewardCoins);
}

// ---------------------------------------------------------------- popup triggers

void AdManager::ShowRatePopWithCallback(int LvlNo, RatePopupCallback SuccessCallback) {
    Log::info("------------ ShowRatePopWithCallback ---------- lvlno=" + std::to_string(LvlNo));
    // Has to be stored before the check, which runs it at once when no popup is due.
    RateSuccessEvent = std::move(SuccessCallback);
    CheckAndDisplayRatePopUp(LvlNo);
}

// Schedules the rating popup when the player is online, the level is in the list and no rating is
// stored. In every other case the waiting callback runs immediately, so the caller's flow goes on
// either way. Returns whether a popup was scheduled.
bool AdManager::CheckAndDisplayRatePopUp(int LvlNo) {
    if (isWifi_OR_Data_Availble() && contains(RatingPopInLevels, LvlNo) &&
        Prefs::getString("IsRated", "false") == "false") {
        invoke("ShowRatePopUp", PopUpDelayTime);
        return true;
    }
    RatePopupCheckDone();
    return false;
}

void AdManager::RatePopupCheckDone() {
    // cleared before it runs, so a callback that asks again is kept
    RatePopupCallback cb = std::move(RateSuccessEvent);
    RateSuccessEvent = nullptr;
    if (cb) cb();
}

// Unlike the rating check, no caller waits on the share popup, so a refusal only returns false.
// True means it was scheduled, not that it is open.
bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
    if (isWifi_OR_Data_Availble() && contains(SharingPopInLevels, LvlNo) &&
        Prefs::getString("IsFBShared", "false") == "false") {
        invoke("ShowSharePopUp", PopUpDelayTime);
        return true;
    }
    return false;
}

void AdManager::CheckUpgradeUnlockPopup(int LvlNo, UpgradeUnlockCallback SuccessCallback) {
    UpgradeSuccessEvent = std::move(SuccessCallback);
    // once open, the popup calls UpgradeUnlockPopupCheckDone when it closes
    Watchvideoupgradescript* popup = Watchvideoupgradescript::Obj.get();
    // Tested from left to right, so Open is tried only for a listed level with the popup present.
    // If it refuses by returning false, the callback below runs at once, as in the other cases.
    if (popup && contains(Watchvideoupgradelevelcomplete, LvlNo) &&
        popup->Open(Watchvideopopuptype::Levelcompeltebased))
        return;
    UpgradeUnlockPopupCheckDone();
}

void AdManager::UpgradeUnlockPopupCheckDone() {
    UpgradeUnlockCallback cb = std::move(UpgradeSuccessEvent);
    // Cleared before the call, as for the rating callback, so a new check made from inside it
    // keeps its own callback.
    UpgradeSuccessEvent = nullptr;
    if (cb) cb();
}

void AdManager::ShowRatePopUp() {
    // with no popup to close, whoever waits for it goes on now
    RatePopup.open([] {
        if (AdManager* ad = instance.get()) ad->RatePopupCheckDone();
    });
}

void AdManager::ShowSharePopUp() {
    if (SharePopHandler* share = SharePopHandler::instance.get())
        share->Open();
    else
        absent("The share popup");
}

void AdManager::CloseAllactivepopups() {
    RatePopup.close(); // through its own close, so a flow waiting on it goes on
    // The refs were collected once in onStart, so popups destroyed since then are skipped here.
    for (const Ref<GameObject>& popup : Allpopups)
        if (GameObject* go = popup.get(); go && go->activeSelf()) go->setActive(false);
}

// Knows only the canvas children collected in onStart, so it answers false before that.
bool AdManager::Checkanyactivepopupmethod() const {
    for (const Ref<GameObject>& popup : Allpopups)
        if (const GameObject* go = popup.get(); go && go->activeSelf()) return true;
    return false;
}

// ---------------------------------------------------------------- forwarders and links

void AdManager::ShowLeaderBoards() {
    if (PlayServicesHandler* services = PlayServicesHandler::instance.get())
        services->ShowLeaderBoards();
    else
        absent("Game services");
}
void AdManager::ShowAchievements() {
    if (PlayServicesHandler* services = PlayServicesHandler::instance.get())
        services->ShowAchievements();
    else
        absent("Game services");
}
void AdManager::UnlockAchievements(int LvlNo) {
    if (PlayServicesHandler* services = PlayServicesHandler::instance.get())
        services->Check_UnlockAchievement(LvlNo);
    else
        absent("Game services");
}
void AdManager::SubmitScore(int score) {
    PlayServicesHandler* services = PlayServicesHandler::instance.get();
    if (!services)
        absent("Game services");
    else if (score >= 1)
        services->SubmitScoreToLB(score);
}
void AdManager::ShowSocialBtns() {
    if (SocialBtnsController* buttons = SocialBtnsController::instance.get())
        buttons->Open();
    else
        absent("The social buttons");
}
void AdManager::HideSocialBtns() {
    if (SocialBtnsController* buttons = SocialBtnsController::instance.get())
        buttons->Close();
    else
        absent("The social buttons");
}
void AdManager::ShowLCMoreGames() {
    if (MoreGamesHandler* panel = MoreGamesHandler::instance.get())
        panel->Open();
    else
        absent("The more-games panel");
}
void AdManager::HideLCMoreGames() {
    if (MoreGamesHandler* panel = MoreGamesHandler::instance.get())
        panel->Close();
    else
        absent("The more-games panel");
}
// Uses the web view's toast when that controller exists and the platform's own otherwise, so the
// message is shown through one of them.
void AdManager::ShowToast(const std::string& msg) {
    if (WebViewController* web = WebViewController::instance.get())
        web->ShowToastMsg(msg);
    else
        Toasts::current().show(msg);
}

void AdManager::SetCurrentMenuAdIndex() {
    const auto arrived = [this](int i) {
        return static_cast<bool>(MenuAdTextures[static_cast<std::size_t>(i)]);
    };
    const int count = static_cast<int>(MenuAdTextures.size());
    bool any = false;
    for (int i = 0; i < count && !any; ++i) any = arrived(i);
    // Without any picture the search below would never end, so the index is left unchanged.
    if (!any) return;
    do {
        // Steps at least once and wraps at the end, passing over pictures that have not arrived.
        // With pictures at 0 and 2 of three, index 0 goes through 1 to 2, and the next call
        // returns to 0. A single picture is found again after a full round.
        CurrentMenuAdIndex = CurrentMenuAdIndex + 1 >= count ? 0 : CurrentMenuAdIndex + 1;
        if (!arrived(CurrentMenuAdIndex)) Log::info("MenuAdTexture null");
    } while (!arrived(CurrentMenuAdIndex));
    Log::info("CurrentMenuAdIndex=" + std::to_string(CurrentMenuAdIndex));
}

void AdManager::ShowMoreGames() {
    SystemBrowser::open(developerPage);
}

void AdManager::Privacypolicybuttonfunction() {
    Log::info("privacypolicy button click url=" + Privacypolicyurl);
    SystemBrowser::open(Privacypolicyurl);
}

void AdManager::Termsofserviceuttonfunction() {
    Log::info("Termsofservice button click url=" + Termofserviceurl);
    SystemBrowser::open(Termofserviceurl);
}

void AdManager::GoToPush() {
    Program::current().scenes().load("PushController");
}

} // namespace mk
