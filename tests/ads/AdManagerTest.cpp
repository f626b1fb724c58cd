/*
 * Launches the real game against documents served from a loopback server and checks AdManager's
 * decisions through log lines, Prefs, analytics and object state. Most tests share the Launches
 * fixture: a test edits the common document, launchToMenu serves it and boots the game to its
 * menu, report or the real pages hand AdManager page events, and run lets game time pass. Edits to
 * the document must come before launchToMenu, which turns it into text at that moment. Launches
 * within one test share a data folder, so Prefs such as the session count carry over from one to
 * the next. Two tests near the middle and the end work without the fixture.
 */
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

#include "AdsLaunch.h"
#include "ads/engagement/RatePopHandler.h"
#include "game/session/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/MediaPlayer.h"
#include "platform/services/SystemBrowser.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/UIManager.h"
#include "ui/pages/Watchvideoupgradescript.h"

using namespace mk;
using test::AdsLaunch;
using test::XmlDoc;
using PT = AdManager::PageType;

namespace {

// The tests tell what became of a report by counting these log lines: an ad was shown, the turn
// had no network, or the ad was held back.
const char* const kShown = "----- Show Admobe Interstitial Ad";
const char* const kNoNetwork = "----------- Ads Not Activated";
const char* const kWaiting = "------- Wait for addelay or Ads Not Activated";

// The game launched with documents whose ad rules a test sets; the menu is open.
struct Launches : ::testing::Test {
    // launch has to be declared before common: common's initializer reads launch.host, which the
    // AdsLaunch constructor fills in.
    AdsLaunch launch;
    XmlDoc common = test::fullCommonDocument(launch.host);
    void SetUp() override {
        launch.quietAds(common);
        // With a gap of 1 s between interstitials the spacing rule stays out of the way; the tests
        // about spacing set 90 instead. The single rotation entry 2 makes every turn an AdMob
        // turn.
        common.set("AdType", "RotationType", "2").set("Addelay", "Addelay", "1");
        common.set("AdIn", "pages", "1_2_0_4_0_6");
    }
    // One launch up to its menu with the documents read.
    void launchToMenu() {
        // Served before start, because the game fetches the documents while it launches. The
        // ASSERTs below leave only this helper when they fail, not the test that called it.
        launch.serveCommon(common);
        launch.start();
        ASSERT_TRUE(launch.documentsRead());
        ASSERT_TRUE(launch.toMenu());
    }
    // Hands AdManager a page event without opening the page. The default level 1 is in none of the
    // document's popup lists (3_7_12, 4_9 and 2_6), so no rating, share or offer popup mixes in.
    void report(PT page, int level = 1) { launch.ad().RunActions(page, level, 0); }
    static RatePopHandler& rating() { return *RatePopHandler::instance; }
};

// The second launch runs on the Prefs of the first, so the count goes from 1 to 2. NewSessionStart
// is set to true in between to show that the launch itself puts it back to false.
TEST_F(Launches, EachLaunchIsCountedAndStartsANewSession) {
    launch.welcomeAccepted = false; // a first launch as it comes
    launchToMenu();
    EXPECT_EQ(Prefs::getInt("SessionCount"), 1);
    EXPECT_EQ(launch.ad().SessionCount, 1);
    EXPECT_TRUE(Log::contains("------Give welcome gift"));
    EXPECT_EQ(Prefs::getString("NewSessionStart"), "false");
    Prefs::setString("NewSessionStart", "true"); // Play was pressed in that launch
    launchToMenu();
    EXPECT_EQ(launch.ad().SessionCount, 2);
    EXPECT_EQ(Prefs::getString("NewSessionStart"), "false");
    // The object found by name in the menu scene is the one the instance lives on, so it came
    // through the scene change.
    EXPECT_EQ(launch.program.world().find("AdManager"), launch.ad().gameObject());
    EXPECT_TRUE(launch.ad().gameObject()->keptAcrossLoads());
}

TEST_F(Launches, TheFirstLaunchShowsNoInterstitialInItsFirstSixtySeconds) {
    common.set("Addelay", "AdStartdelay", "60");
    launchToMenu();
    std::vector<double> shownAt;
    // Every round opens the level selection once and lasts 5 s. Going on until 75 s leaves reports
    // on both sides of the 60 s mark; stopping at 60 would leave shownAt empty.
    while (launch.time() < 75) {
        const std::size_t before = Log::count(kShown);
        UIManager::Obj->ShowLevelSelectionPage();
        launch.run(5);
        UIManager::Obj->ShowMenuPage();
        if (Log::count(kShown) > before) shownAt.push_back(launch.time());
    }
    ASSERT_FALSE(shownAt.empty());
    EXPECT_GE(shownAt.front(), 60.0);
    EXPECT_GE(Log::count("------------ Show Ad ----------- AdIndexAtRAdsList=0"), 11u)
        << "every report was decided";
}

// quietAds has set the start delay to 0, so startFrom alone holds ads back here. The three rounds
// are sessions 1, 2 and 3 of one data folder, and with startFrom 3 the counts are 0, 0 and 1.
TEST_F(Launches, InterstitialsStartFromTheConfiguredLaunch) {
    common.set("AdIn", "startFrom", "3");
    std::vector<std::size_t> shown;
    for (int n = 1; n <= 3; ++n) {
        launchToMenu();
        report(PT::LC);
        launch.run(0.5f);
        shown.push_back(Log::count(kShown));
    }
    EXPECT_EQ(shown, (std::vector<std::size_t>{0, 0, 1}));
}

// The first opening shows an ad. The second comes 10 s later, well inside the 90 s gap, so it is
// reported and decided but ends in the waiting line: two reports, one ad, one wait.
TEST_F(Launches, TwoLevelSelectionsTenSecondsApartShowOneInterstitialWithAnAdDelayOf90) {
    common.set("Addelay", "Addelay", "90");
    launchToMenu();
    // the real level selection page reports itself each time it opens
    UIManager::Obj->ShowLevelSelectionPage();
    launch.run(10);
    UIManager::Obj->ShowMenuPage();
    UIManager::Obj->ShowLevelSelectionPage();
    launch.run(1);
    EXPECT_EQ(Log::count("--- LS Ad"), 2u);
    EXPECT_EQ(Log::count(kShown), 1u);
    EXPECT_EQ(Log::count(kWaiting), 1u);
}

TEST_F(Launches, OnDefaultsOnlyLeavingALevelTurnsTheRotationAndEveryThirdTurnHasANetwork) {
    // No document is served or read in this test, so the values checked below are AdManager's own
    // defaults.
    launch.online = false;
    launch.start();
    ASSERT_TRUE(launch.toMenu());
    EXPECT_TRUE(Log::contains("No Internet Connection to get XML data"));
    EXPECT_FALSE(launch.xml().IsXmlDataLoaded);
    const AdManager& ad = launch.ad();
    EXPECT_EQ(ad.MenuAdInPages, (std::array<int, 5>{1, 0, 0, 0, 0})) << "menu ads on the menu page only";
    // The decision line is logged even while the start delay holds ads back, as the sixty-second
    // test relies on. A count of 0 therefore means that these pages are no ad pages by default,
    // not that they came too early.
    for (PT p : {PT::LvlSelection, PT::Upgrade, PT::PreLF}) report(p);
    launch.run(1);
    EXPECT_EQ(Log::count("------------ Show Ad ----------- AdIndexAtRAdsList=0"), 0u);
    launch.run(60); // past the first launch's start delay
    std::vector<std::string> turns;
    // The default rotation is 1, 2, 3 and AdMob is at 2. Four turns take 1, 2, 3 and 1 again,
    // which gives none, AdMob, none, none.
    for (PT p : {PT::LC, PT::LF, PT::LC, PT::LF}) {
        const std::size_t shown = Log::count(kShown), none = Log::count(kNoNetwork);
        report(p);
        // One second more than the default gap of 90, so that no turn ends as "held".
        launch.run(91);
        turns.push_back(Log::count(kShown) > shown      ? "AdMob"
                        : Log::count(kNoNetwork) > none ? "none"
                                                        : "held");
    }
    EXPECT_EQ(turns, (std::vector<std::string>{"none", "AdMob", "none", "none"}));
}

TEST_F(Launches, MenuAdsOnEveryMenuOpeningWhenNotOnlyOnceButOnceOnTheCompletePage) {
    // Slots 0 and 3 are on. Slot 0 is the menu page and may repeat, while slot 3 is the complete
    // page, where the second report must not show the ad again.
    common.set("AdIn", "MenuAdInPages", "1_0_0_1_0").set("AdIn", "IsMenuAdOnlyOnce", "0");
    launchToMenu();
    // The menu ad's image arrives over the network, so the menu can be open before there is an ad
    // to show.
    ASSERT_TRUE(launch.until([&] { return launch.ad().CurrentMenuAdIndex == 0; }));
    const std::string onMenu = "Menu ad 0 shown on slot 0";
    // Opening the menu may already have shown the ad, so the three openings are counted from here.
    const std::size_t before = Log::count(onMenu);
    for (int i = 0; i < 3; ++i) {
        UIManager::Obj->ShowLevelSelectionPage();
        UIManager::Obj->ShowMenuPage(); // the real menu page reports itself
        launch.run(0.1f);
    }
    EXPECT_EQ(Log::count(onMenu), before + 3);
    EXPECT_FALSE(launch.ad().menuAdShownIn(0));
    report(PT::LCPage, 2);
    report(PT::LCPage, 3);
    EXPECT_EQ(Log::count("Menu ad 0 shown on slot 3"), 1u);
    EXPECT_TRUE(launch.ad().menuAdShownIn(3));
}

TEST_F(Launches, TheRatingCallbackRunsExactlyOnce) {
    struct Case {
        const char* what;
        int level;
        bool rated;
        bool soon; // before the popup's delay has passed
    };
    // Level 7 is in the document's rating list 3_7_12 and level 8 is not. The first case expects
    // the run count to go 0, 0, 1 over request, wait and Close; the other two expect 1, 1, 1.
    const Case cases[] = {
        {"a rating level", 7, false, false},
        {"a level without the popup", 8, false, true},
        {"already rated", 7, true, true},
    };
    launchToMenu();
    for (const Case& c : cases) {
        Prefs::setString("IsRated", c.rated ? "true" : "false");
        int runs = 0;
        // The callback writes to a local of this round, so it has to have run before the round
        // ends; Close sees to that for the case with the popup.
        launch.ad().ShowRatePopWithCallback(c.level, [&] { ++runs; });
        EXPECT_EQ(runs, c.soon ? 1 : 0) << c.what;
        launch.run(3);
        EXPECT_EQ(rating().gameObject()->activeSelf(), !c.soon) << c.what;
        EXPECT_EQ(runs, c.soon ? 1 : 0) << c.what << ": the flow waits while the popup is up";
        rating().Close(); // the player's "Later"; nothing when it is not up
        EXPECT_EQ(runs, 1) << c.what;
    }
    // a newer request replaces the older one, which then never runs
    Prefs::setString("IsRated", "false");
    // Both requests are made before the popup's delay has passed, so one popup and one Close serve
    // them both.
    int first = 0, second = 0;
    launch.ad().ShowRatePopWithCallback(7, [&] { ++first; });
    launch.ad().ShowRatePopWithCallback(7, [&] { ++second; });
    launch.run(3);
    rating().Close();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Launches, TheSharePopupAndTheGunOfferAndAHeldBackRequest) {
    common.set("Addelay", "Addelay", "90");
    launchToMenu();
    AdManager& ad = launch.ad();
    report(PT::LC, 4); // a share level
    EXPECT_TRUE(ad.isInvoking("ShowSharePopUp"));
    Prefs::setString("IsFBShared", "true");
    // The invoke pending from level 4 has to go first; otherwise the check after level 9 would see
    // it and say nothing about IsFBShared.
    ad.cancelInvoke("ShowSharePopUp");
    report(PT::LC, 9);
    EXPECT_FALSE(ad.isInvoking("ShowSharePopUp")) << "shared once is enough";

    int offers = 0;
    // Level 6 is on the document's offer list 2_6. In the menu scene the callback arrives without
    // anybody closing a popup, unlike in the level scene tested further down.
    ad.CheckUpgradeUnlockPopup(6, [&] { ++offers; });
    launch.run(2);
    EXPECT_EQ(offers, 1);
    ad.UpgradeUnlockPopupCheckDone();
    EXPECT_EQ(offers, 1) << "a callback runs once";

    // an interstitial was decided just now (the LC above): a request waits half the rest
    launch.run(1);
    ASSERT_EQ(Log::count(kShown), 1u);
    const double shownAt = ad.LastAdShownTime;
    launch.run(9);
    ad.RequestAd();
    EXPECT_TRUE(Log::contains("-------AdManager RequestAd with delay call Invoke"));
    EXPECT_TRUE(ad.isInvoking("RequestAdWithDelay"));
    // By now about 12 s have passed since the ad (2 + 1 + 9), so about 78 of the 90 remain and the
    // request is due in about 39 s.
    const double due = launch.time() + (shownAt + 90 - launch.time()) * 0.5;
    while (ad.isInvoking("RequestAdWithDelay")) launch.program->frame(0.1f);
    // Frames are 0.1 s long, so the invoke can fire up to a frame after it is due; 0.15 allows for
    // that and little more.
    EXPECT_NEAR(launch.time(), due, 0.15);
    EXPECT_TRUE(Log::containsFragment("--- Request AdWith Delay SessionCount=1"));
}

// Five children less the last three leave two popups. The children start inactive so that the
// first check for an active popup has to answer no.
TEST(Popups, TheCanvasChildrenButTheLastThreeAreTheFrameworksPopups) {
    test::TestProgram program;
    GameObject* canvas = program.world().create("Canvas");
    std::vector<GameObject*> children;
    for (const char* name : {"RatePopup", "SharePopup", "Loading", "Toast", "Cover"}) {
        children.push_back(program.world().create(name));
        children.back()->transform()->setParent(canvas->transform());
        children.back()->setActive(false);
    }
    auto* ad = program.world().create("Hub")->addComponent<AdManager>();
    // Set before the first frame, since the popup list is expected to be filled from the canvas
    // once that frame has run.
    ad->Canvasobj = canvas;
    program->frame(0.02f);
    ASSERT_EQ(ad->Allpopups.size(), 2u);
    EXPECT_EQ(ad->Allpopups[0]->name(), "RatePopup");
    EXPECT_EQ(ad->Allpopups[1]->name(), "SharePopup");
    // The object was created as "Hub"; AdManager gives it the name other code can find it by.
    EXPECT_EQ(ad->gameObject()->name(), "AdManager");
    EXPECT_FALSE(ad->Checkanyactivepopupmethod());
    children[1]->setActive(true);
    // The toast is switched on as a counter-example: closing the popups must leave it active, and
    // it must not count as an open popup afterwards.
    children[3]->setActive(true); // the toast is no popup
    EXPECT_TRUE(ad->Checkanyactivepopupmethod());
    ad->CloseAllactivepopups();
    EXPECT_FALSE(children[1]->activeSelf());
    EXPECT_TRUE(children[3]->activeSelf());
    EXPECT_FALSE(ad->Checkanyactivepopupmethod());
}

TEST_F(Launches, StartMarkersAndAnalyticsFollowTheLevelsStarted) {
    launchToMenu();
    Prefs::setInt("LEVELSUNLOCK", 5);
    UIManager::Obj->_menupage->ClickOnPlayButton(); // the first Play goes straight to level 5
    ASSERT_TRUE(launch.until([&] { return launch.scene() == "THEME1" && UIcontrol::Obj; }));
    launch.run(0.2f);
    // Level 5 gets a marker of its own and leaves StartEvent unset; the report for level 12 is
    // what writes StartEvent.
    EXPECT_EQ(Prefs::getInt("5_Start", 0), 1);
    EXPECT_FALSE(Prefs::hasKey("StartEvent"));
    report(PT::InGame, 12);
    EXPECT_EQ(Prefs::getInt("StartEvent", 0), 1);
    // the level's own gun offer: the continuation waits until the popup is closed
    Watchvideoupgradescript* offer = Watchvideoupgradescript::Obj.get();
    ASSERT_NE(offer, nullptr);
    int offers = 0;
    launch.ad().CheckUpgradeUnlockPopup(6, [&] { ++offers; }); // 6 is an offer level of the document
    EXPECT_TRUE(offer->isOpen());
    launch.run(1);
    EXPECT_EQ(offers, 0);
    offer->Closebuttonfunction();
    EXPECT_EQ(offers, 1);
    // Level 5 is not in 2_6, so the continuation runs at once and the count goes from 1 to 2 with
    // no popup open.
    launch.ad().CheckUpgradeUnlockPopup(5, [&] { ++offers; }); // not an offer level
    EXPECT_EQ(offers, 2);
    EXPECT_FALSE(offer->isOpen());
    // 7 is a value the marker would not get by itself, so finding it unchanged shows that an
    // existing marker is left alone.
    Prefs::setInt("MenuEvent", 7);
    report(PT::Menu);
    EXPECT_EQ(Prefs::getInt("MenuEvent"), 7) << "markers are written once";
    report(PT::LC, 12);
    report(PT::PauseReset, 12);

    // The sink's file holds one JSON object per line. Three are expected: the start of level 5
    // from Play, the start of level 12 from the InGame report and its completion from the LC
    // report. The Menu and PauseReset reports add none.
    std::ifstream in(AnalyticsSink::file());
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "level_start");
    EXPECT_EQ(events[0]["params"]["level_name"], "Level5");
    EXPECT_EQ(events[0]["params"]["content_type"], "Level Start");
    EXPECT_EQ(events[1]["params"]["level_name"], "Level12");
    EXPECT_EQ(events[2]["params"]["content_type"], "Level Complete");
}

TEST_F(Launches, OnlyWebAndStoreLinksAreOpened) {
    launchToMenu();
    launch.ad().Privacypolicybuttonfunction();
    EXPECT_TRUE(Log::contains("privacypolicy button click url=https://marksman.example/privacy"));
    launch.ad().Termsofserviceuttonfunction();
    // Both presses are counted, so the privacy link was opened as well as logged.
    ASSERT_EQ(SystemBrowser::opened().size(), 2u);
    EXPECT_EQ(SystemBrowser::opened()[1], "https://marksman.example/terms");
}

TEST_F(Launches, WithTheWelcomeGiftTakenTheMenuOpensAsSoonAsItCanShowItsMenuAd) {
    struct Case {
        const char* what;
        const char* menuAds;
        const char* logged;
    };
    // With menu ads off there is nothing to wait for after the documents. With slot 0 on, the
    // first menu ad's arrival opens the menu. Both have to beat the timer.
    const Case cases[] = {
        {"menu ads off", "0_0_0_0_0", "xml load handler call menuscene medu ad disabled case"},
        {"the first menu ad arrived", "1_0_0_0_0", "CurrentMenuAdIndex=0"},
    };
    for (const Case& c : cases) {
        common.set("AdIn", "MenuAdInPages", c.menuAds);
        launch.serveCommon(common);
        launch.start();
        Prefs::setString("IsGotWelcomeGift", "true");
        // frames with room for the loopback transfers, so the timer is not raced by a busy machine
        while (launch.scene() != "UI" && launch.time() < 5) {
            // A frame is 0.02 s of game time and at least 3 ms of real time, so the transfers get
            // 200 frames, or 600 ms or more, before the game's 4 s are up.
            launch.program->frame(AdsLaunch::kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        EXPECT_LT(launch.time(), 4.0) << c.what << ": the menu came only with the 4 s timer";
        EXPECT_TRUE(Log::contains(c.logged)) << c.what;
        EXPECT_FALSE(Log::contains("------Give welcome gift")) << c.what;
    }
}

TEST(FirstScene, OfflineTheMenuOpensThroughTheTimerAtFourSeconds) {
    AdsLaunch launch;
    launch.online = false;
    launch.start();
    EXPECT_TRUE(MediaPlayer::isPlaying()) << "the splash movie is on screen from the start";
    while (launch.time() < 3.9) launch.program->frame(AdsLaunch::kDt);
    // At 3.9 s the game is still in its first scene, so offline nothing opens the menu ahead of
    // the timer.
    EXPECT_EQ(launch.scene(), "AdsFirst");
    EXPECT_FALSE(launch.ad().IsMenuLoaded);
    ASSERT_TRUE(launch.toMenu());
    EXPECT_LE(launch.time(), 4.3);
    EXPECT_TRUE(launch.ad().IsMenuLoaded);
    EXPECT_FALSE(launch.ad().Loading->activeSelf()) << "the overlay is hidden once the menu is there";
    // No document could be read, so this is the default rotation.
    EXPECT_EQ(launch.ad().RotationAdsList, (std::vector<int>{1, 2, 3}));
    // the framework's objects live on in the menu
    EXPECT_TRUE(AdManager::instance);
    EXPECT_TRUE(XMLLoadHandler::Instance);
    EXPECT_TRUE(launch.program.world().find("AdsCanvas"));
    EXPECT_FALSE(Log::containsFragment("Video SplashVideo.mp4: cannot play it"));
    EXPECT_TRUE(Screen::keepAwake());
}

} // namespace
