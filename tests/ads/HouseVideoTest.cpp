/*
 * Plays promoted-game videos in the running game: full-screen ones at a level's end and small
 * looping tiles on the menu. A loopback server offers the files and a sandbox player takes them,
 * so the checks read hit counts, the data folder, the media journal and the opened links. A test
 * edits the settings document or the server first and then calls a start helper. Starting a level
 * downloads the file whose turn it is, and winning that level plays it.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "AdsLaunch.h"
#include "ads/core/AdManager.h"
#include "ads/engagement/ExitPopHandler.h"
#include "ads/promo/GameAdController.h"
#include "ads/promo/MiniVideoAdController.h"
#include "ads/promo/VideoController.h"
#include "game/session/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/VideoPlayer.h"
#include "platform/services/OverlayService.h"
#include "platform/services/Settings.h"
#include "platform/services/SystemBrowser.h"
#include "platform/storage/DataDirectory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/pages/LevelCompletePage.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/UIManager.h"

using namespace mk;
using PT = AdManager::PageType;

namespace {

// What the sandbox player takes for an MP4: "ftyp" at byte 4; `tag` tells the files apart.
std::string fakeMp4(char tag) {
    // The length 4 is passed because the literal starts with a NUL: without it the string would
    // stop at once and "ftyp" would land at byte 0. The result is 4 + 8 + 3000 = 3012 bytes.
    return std::string("\0\0\0\x18", 4) + "ftypisom" + std::string(3000, tag);
}

std::size_t linksOpened() {
    return SystemBrowser::opened().size();
}

std::string lastLink() {
    return SystemBrowser::opened().empty() ? std::string() : SystemBrowser::opened().back();
}

// the link the browser was asked to open (it turns a store link into the store's web page itself)
std::string storePage(const std::string& id) {
    return "market://details?id=" + id;
}

// The real game with house video ads in the whole rotation, played on the sandbox video player.
struct HouseVideo : ::testing::Test {
    test::AdsLaunch launch;
    // Built from launch.host, so launch has to be declared above it: members are initialised in
    // order of declaration.
    test::XmlDoc common = test::fullCommonDocument(launch.host);

    // The document is filled here but served in start(), so a test can still change it before the
    // launch. quietAds comes first so that the values set after it stand.
    void SetUp() override {
        launch.quietAds(common);
        common.set("AdType", "RotationType", "5");
        common.set("Addelay", "Addelay", "0").set("Addelay", "AdCallDelay", "0.1");
        common.set("AdIn", "pages", "1_0_0_4_0_6");
        common.set("PopUpLvls", "Unlockupgradevideo", "50"); // no gun offer holds up a level's Next
        common.set("GamesAds", "video1", launch.host + "/v/house1.mp4")
            .set("GamesAds", "video2", launch.host + "/v/house2.mp4");
        common.set("GamesAds", "videoLink1", "market://details?id=com.house.one")
            .set("GamesAds", "videoLink2", "market://details?id=com.house.two");
        common.set("GamesAds", "FileName1", "house1").set("GamesAds", "FileName2", "house2");
        launch.server.put("/v/house1.mp4", fakeMp4('1'));
        launch.server.put("/v/house2.mp4", fakeMp4('2'));
        launch.settings["video"] = "sandbox";
    }
    // An ASSERT that fails in here leaves this helper, not the test that called it. gtest also
    // needs such helpers to return void.
    void start() {
        launch.serveCommon(common);
        launch.start();
        ASSERT_TRUE(launch.documentsRead());
        ASSERT_TRUE(launch.toMenu());
    }
    AdManager& ad() { return launch.ad(); }
    GameAdController& overlay() { return *GameAdController::Instance.get(); }
    bool onDisk(const std::string& name) { return launch.program->dataDir().exists(name); }
    // Play from the menu (the first Play of a launch goes straight to the highest level):
    // the level's start asks the rotation to load its turn.
    void playALevel() {
        // The half second after the level opens is longer than the 0.1 set as AdCallDelay, so the
        // load has been asked for when the helper returns.
        UIManager::Obj->_menupage->ClickOnPlayButton();
        ASSERT_TRUE(launch.until([] { return UIcontrol::Obj && UIcontrol::Obj->isActiveAndEnabled(); }));
        launch.run(0.5f);
    }
    // The level is won, its page opens and the player presses Next: the rotation's turn.
    void winAndGoOn() {
        UIcontrol::targetScore = 10;
        UIcontrol::Scorefortheshot = 10;
        UIcontrol::Obj->Showscorenow();
        ASSERT_TRUE(launch.until([] {
            const UIcontrol* ui = UIcontrol::Obj.get();
            return ui && ui->_levelcompletepage && ui->_levelcompletepage->isOpen();
        }));
        // The loop ends on the first frame with the overlay open, so hardly any of the five locked
        // seconds has gone when a test starts to count. It gives up after 150 frames without
        // failing, because some tests expect nothing to open.
        UIcontrol::Obj->LC_Next(false);
        // the turn comes at once; a house video opens the frame after its file is prepared
        for (int i = 0; i < 150 && !overlay().isOpen(); ++i) launch.program->frame(test::AdsLaunch::kDt);
    }
    void tapClose() {
        if (Button* close = overlay().CloseBtn.get()) close->click();
    }
    // Adds up whole frames until the sum reaches the asked time, so it can run over by a fraction
    // of a frame.
    void runUnscaled(float seconds) {
        // the overlay holds the time scale at 0: frames still pass on the wall clock
        for (float t = 0; t < seconds; t += test::AdsLaunch::kDt) launch.program->frame(test::AdsLaunch::kDt);
    }
};

// Follows one file through two launches: absent, downloaded, played, then found on disk. The
// server's hit count proves the reuse, since it stays at 1 to the end.
TEST_F(HouseVideo, AnAbsentFileIsDownloadedAtTheLoadAndPlaysAtTheNextTurnAndIsReusedByTheNextLaunch) {
    start();
    EXPECT_FALSE(onDisk("house1.MP4"));
    playALevel();
    EXPECT_TRUE(Log::contains("VideoController Download now"));
    ASSERT_TRUE(launch.until([&] { return onDisk("house1.MP4"); }));
    EXPECT_EQ(launch.server.hits("/v/house1.mp4"), 1);
    EXPECT_EQ(overlay().CurrentGameAdIndex, 0);

    // Emptied so that a "prepare" line found below must come from this turn and not from something
    // played earlier.
    MediaSystem::current().clearJournal();
    winAndGoOn();
    ASSERT_TRUE(overlay().isOpen());
    EXPECT_TRUE(overlay().gameObject()->activeSelf());
    EXPECT_TRUE(OverlayService::current().anyOpen()) << "the game is held beneath";
    const auto& journal = MediaSystem::current().journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "prepare house1.MP4"), journal.end());
    const VideoPlayer* player = VideoController::_instance->m_videoPlayer();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(player->looping());
    EXPECT_EQ(ad().GameAdIndex, 1) << "a shown house video moves the turn on";

    // the next launch finds the file where it left it
    launch.restart();
    ASSERT_TRUE(launch.documentsRead());
    ASSERT_TRUE(launch.toMenu());
    playALevel();
    EXPECT_TRUE(Log::contains("---------------------------------- file already exist"));
    EXPECT_EQ(launch.server.hits("/v/house1.mp4"), 1);
    winAndGoOn();
    EXPECT_TRUE(overlay().isOpen());
}

// The first video is closed untapped, so the closing opens the link; the second is tapped, so the
// tap opens it and the closing stays quiet. Each way must add exactly one link.
TEST_F(HouseVideo, TheCloseButtonWorksOnlyOnceFullAfterFiveSecondsAndClosingOpensTheStoreUnlessTapped) {
    start();
    playALevel();
    ASSERT_TRUE(launch.until([&] { return onDisk("house1.MP4"); }));
    winAndGoOn();
    ASSERT_TRUE(overlay().isOpen());
    const std::size_t before = linksOpened();
    Image* fill = overlay().CloseFillImg.get();

    // Of the 5 seconds 4.8 have passed, so the ring stands at 4.8 / 5 = 0.96. The tolerance of
    // 0.02 equals 0.1 s of filling.
    runUnscaled(4.8f);
    EXPECT_NEAR(fill->fillAmount(), 0.96f, 0.02f) << "the ring fills as the seconds pass";
    tapClose();
    overlay().Close(); // any other way in is locked too
    launch.back();
    EXPECT_TRUE(overlay().isOpen()) << "the back key does not get past a video";
    EXPECT_FALSE(ExitPopHandler::instance->isNativeExtiOpened);
    EXPECT_EQ(linksOpened(), before);

    // 4.8 + 0.3 = 5.1 s, just past the lock. The ring is compared for equality, so it has to stop
    // at 1 and not run on to 1.02.
    runUnscaled(0.3f);
    EXPECT_EQ(fill->fillAmount(), 1);
    tapClose();
    EXPECT_FALSE(overlay().isOpen());
    EXPECT_FALSE(overlay().gameObject()->activeSelf());
    EXPECT_FALSE(OverlayService::current().anyOpen()) << "the game goes on";
    EXPECT_FALSE(VideoController::_instance->m_videoPlayer()->isPlaying());
    ASSERT_EQ(linksOpened(), before + 1) << "closing untapped opens the promoted game";
    EXPECT_EQ(lastLink(), storePage("com.house.one"));

    // the second level loads the second entry, which plays at the level's end
    ASSERT_TRUE(launch.until([&] { return onDisk("house2.MP4"); }));
    winAndGoOn();
    ASSERT_TRUE(overlay().isOpen());
    EXPECT_EQ(overlay().CurrentGameAdIndex, 1);
    if (Button* video =
            overlay().gameObject()->transform()->find("HouseVideo")->gameObject()->getComponent<Button>())
        video->click();
    EXPECT_TRUE(overlay().isOpen()) << "a tap leaves the ad on screen";
    // One link from closing the first video and one from this tap make 2, and the second closing
    // must leave it there.
    ASSERT_EQ(linksOpened(), before + 2);
    EXPECT_EQ(lastLink(), storePage("com.house.two"));
    runUnscaled(5.1f);
    tapClose();
    EXPECT_FALSE(overlay().isOpen());
    EXPECT_EQ(linksOpened(), before + 2) << "after a tap, closing opens nothing more";
}

// A broken transfer must leave nothing under the final name, because a file found there counts as
// downloaded. The turn index stays put as well, so the same entry is asked for again.
TEST_F(HouseVideo, ADownloadCutShortLeavesNoFileTheTurnPassesAndTheNextLoadTriesAgain) {
    launch.server.fault("/v/house1.mp4", test::LoopbackServer::Fault::CloseMidBody);
    start();
    playALevel();
    ASSERT_TRUE(launch.until([] { return Log::contains("****************** Video download error"); }));
    EXPECT_FALSE(onDisk("house1.MP4"));
    // Lifted before the level is won, because Next leads on to the following level, whose start
    // makes the second attempt.
    launch.server.fault("/v/house1.mp4", test::LoopbackServer::Fault::None);
    winAndGoOn();
    EXPECT_FALSE(overlay().isOpen()) << "nothing to play: no network ad is loaded either";
    EXPECT_EQ(ad().GameAdIndex, 0) << "the entry stays for the next try";
    ASSERT_TRUE(launch.until([&] { return onDisk("house1.MP4"); }))
        << "the next level's start loads it again";
    EXPECT_EQ(launch.server.hits("/v/house1.mp4"), 2);
}

TEST_F(HouseVideo, AFileThatWillNotPlayIsLoggedNeverOpensTheOverlayAndIsFetchedAgain) {
    // Text with no "ftyp" at byte 4, served in full: the download succeeds and the file is stored,
    // and the trouble shows up only when it is to be played.
    launch.server.put("/v/house1.mp4", "<html>not a video</html>");
    start();
    playALevel();
    ASSERT_TRUE(launch.until([&] { return onDisk("house1.MP4"); }));
    winAndGoOn();
    EXPECT_FALSE(overlay().isOpen());
    EXPECT_TRUE(Log::containsFragment("House video house1.MP4 cannot be played"));
    EXPECT_FALSE(onDisk("house1.MP4")) << "a bad file would block its turn for good";
}

// ---------------------------------------------------------------- mini video tiles

struct MiniVideos : HouseVideo {
    // The base setup runs first; after the drop it would put the GamesAds entries back. The two
    // zeros open the start rules, so the tile may show from the first launch on.
    void SetUp() override {
        HouseVideo::SetUp();
        common.drop("GamesAds").set("AdType", "RotationType", "1");
        common.set("MiniGamesAds", "AdSessionStartCount", "0").set("MiniGamesAds", "AdStartdelay", "0");
        common.set("MiniGamesAds", "video1", launch.host + "/v/mini1.mp4")
            .set("MiniGamesAds", "video2", launch.host + "/v/mini2.mp4");
        common.set("MiniGamesAds", "videoLink1", "market://details?id=com.mini.one")
            .set("MiniGamesAds", "videoLink2", "market://details?id=com.mini.two");
        common.set("MiniGamesAds", "FileName1", "mini1").set("MiniGamesAds", "FileName2", "mini2");
        launch.server.put("/v/mini1.mp4", fakeMp4('a'));
        launch.server.put("/v/mini2.mp4", fakeMp4('b'));
    }
    // Both files must be listed before a test goes on, because turns are counted over the
    // downloaded list and a list of one would give other positions.
    void startWithDownloads() {
        launch.serveCommon(common);
        launch.start();
        ASSERT_TRUE(launch.documentsRead());
        ASSERT_TRUE(launch.until([&] { return ad().MiniGameAdsDownloadedIndexList.size() == 2; }));
        ASSERT_TRUE(launch.toMenu());
    }
    MiniVideoAdController& menuTile() {
        return *UIManager::Obj->_menupage->gameObject()->getComponentInChildren<MiniVideoAdController>(true);
    }
    // The menu page opens again (back from the settings): the tile takes its next turn.
    void reopenMenu() {
        UIManager::Obj->ShowSettingPage();
        launch.program->frame(test::AdsLaunch::kDt);
        UIManager::Obj->ShowMenuPage();
        launch.program->frame(test::AdsLaunch::kDt);
        launch.program->frame(test::AdsLaunch::kDt);
    }
    // Turns a position in the downloaded list into a file name. The list holds entry numbers in no
    // assumed order: with {1, 0}, position 0 is entry 1, stored under "MiniGameVideoFileName_2". A
    // position outside the list makes at() throw.
    std::string fileShown(int position) {
        const int entry = ad().MiniGameAdsDownloadedIndexList.at(static_cast<std::size_t>(position));
        return Prefs::getString("MiniGameVideoFileName_" + std::to_string(entry + 1));
    }
    std::string playing() { return menuTile().m_videoPlayer()->fileName(); }
};

TEST_F(MiniVideos, EachOpeningOfThePagePlaysTheNextDownloadedVideoInALoopAndTheTurnOutlivesTheLaunch) {
    startWithDownloads();
    // an opening of the menu before the downloads ended hid the tile and took no turn
    const int first = Prefs::getInt("MiniGameAdIndex", 0) % 2;
    std::vector<int> positions;
    std::vector<std::string> files, expected;
    for (int i = 0; i < 3; ++i) {
        reopenMenu();
        ASSERT_TRUE(menuTile().showing());
        EXPECT_TRUE(menuTile().m_videoPlayer()->isPlaying());
        EXPECT_TRUE(menuTile().m_videoPlayer()->looping());
        positions.push_back(menuTile().shownPosition());
        files.push_back(playing());
        expected.push_back(fileShown(positions.back()));
    }
    // The turn flips on each opening: with first = 1 the positions are 1, 0, 1. The fourth turn, 1
    // - first, is left for the next launch.
    EXPECT_EQ(positions, (std::vector<int>{first, 1 - first, first}));
    EXPECT_EQ(files, expected);
    EXPECT_NE(files[0], files[1]);

    launch.restart();
    ASSERT_TRUE(launch.documentsRead());
    ASSERT_TRUE(launch.until([&] { return ad().MiniGameAdsDownloadedIndexList.size() == 2; }));
    ASSERT_TRUE(launch.toMenu());
    launch.program->frame(test::AdsLaunch::kDt);
    // Finds the first mini video the player was asked to prepare. "prepare " is 8 characters long,
    // so substr(8) leaves the bare file name; an empty result means that no tile has played yet.
    const auto firstMiniPlayed = [] {
        for (const std::string& asked : MediaSystem::current().journal())
            if (asked.starts_with("prepare mini")) return asked.substr(8);
        return std::string();
    };
    if (firstMiniPlayed().empty()) reopenMenu(); // the menu came before the files were listed
    EXPECT_EQ(firstMiniPlayed(), fileShown(1 - first)) << "the turn goes on in the next launch";
    EXPECT_EQ(launch.server.hits("/v/mini1.mp4"), 1) << "downloaded once";
}

// Three openings enable the tile three times. If each added its own click handler, one tap would
// open three links.
TEST_F(MiniVideos, ATapOpensTheShownGamesLinkOnceHoweverOftenTheTileWasShown) {
    startWithDownloads();
    for (int i = 0; i < 3; ++i) reopenMenu();
    MiniVideoAdController& tile = menuTile();
    const int entry = ad().MiniGameAdsDownloadedIndexList.at(static_cast<std::size_t>(tile.shownPosition()));
    const std::size_t before = linksOpened();
    tile.m_button->click();
    ASSERT_EQ(linksOpened(), before + 1);
    EXPECT_EQ(lastLink(), storePage(entry == 0 ? "com.mini.one" : "com.mini.two"));
    EXPECT_TRUE(
        Log::contains("MiniAd Open Url=" + ad().MiniGameAdsLinkToList.at(static_cast<std::size_t>(entry))));
}

// After the table the start rules are opened up, so that a hidden tile can be put down to the
// missing file first and to the empty list second.
TEST_F(MiniVideos, TheStartRulesOfEachPageHideTheTileAndAMissingFileOrEmptyListHidesIt) {
    startWithDownloads();
    MiniVideoAdController& tile = menuTile();
    GameObject* holder = tile.gameObject();
    const int now = static_cast<int>(launch.time());
    struct Case {
        PT page;
        int session, startSession, startDelay;
        bool shown;
    };
    // On the menu the launch number must reach startSession (3 of 3 shows, 2 of 3 does not) and
    // the delay plays no part. LC and LF are held back by the delay in launch 1, whereas LC in
    // launch 2 shows in spite of now + 100 and a startSession of 9. Upgrade shows against both
    // limits.
    const Case cases[] = {
        {PT::Menu, 1, 3, 0, false},
        {PT::Menu, 2, 3, 0, false},
        {PT::Menu, 3, 3, 0, true},
        {PT::Menu, 1, 0, now + 100, true},
        {PT::LC, 1, 9, now + 100, false},
        {PT::LF, 1, 9, now + 100, false},
        {PT::LC, 1, 9, now - 1, true},
        {PT::LC, 2, 9, now + 100, true},
        {PT::Upgrade, 1, 9, now + 100, true},
    };
    for (const Case& c : cases) {
        tile.currentPageType = c.page;
        ad().SessionCount = c.session;
        ad().MiniAdStartFrmSession = c.startSession;
        ad().MiniAdStartFrmTime = c.startDelay;
        // The tile reads the rules when it is enabled, so the fields must be set before it is
        // switched back on.
        holder->setActive(false);
        holder->setActive(true);
        EXPECT_EQ(tile.showing(), c.shown) << "page " << static_cast<int>(c.page) << " launch " << c.session
                                           << " from launch " << c.startSession << " after " << c.startDelay;
    }
    tile.currentPageType = PT::Menu;
    ad().MiniAdStartFrmSession = 0;
    // Removes the file of the coming turn alone. The other video is still on disk, so the check
    // also shows that the tile hides and does not skip ahead to it.
    launch.program->dataDir().remove(fileShown(Prefs::getInt("MiniGameAdIndex", 0) % 2));
    holder->setActive(false);
    holder->setActive(true);
    EXPECT_FALSE(tile.showing()) << "a file gone from the folder";
    ad().MiniGameAdsDownloadedIndexList.clear();
    holder->setActive(false);
    holder->setActive(true);
    EXPECT_FALSE(tile.showing()) << "nothing downloaded";
}

} // namespace
