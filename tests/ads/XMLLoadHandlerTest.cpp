/*
 * Serves made-up common and category documents from a loopback server, launches the game and
 * checks where each value ends up: manager fields, preferences, downloaded files and log lines.
 * Each test alters the documents first, serves them, starts the launch and then waits, since
 * reading and downloading go on over many frames. The order of reading shows throughout: an error
 * stops the common document at that step, leaving earlier values read and later ones at their
 * defaults. Server hit counts prove which downloads took place and which were skipped.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include "AdsLaunch.h"
#include "ads/core/AllAdsHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/render/TextureRegistry.h"

using namespace mk;
using test::AdsLaunch;
using test::XmlDoc;
using Fault = test::LoopbackServer::Fault;
using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

namespace {

namespace fs = std::filesystem;

struct Documents : ::testing::Test {
    AdsLaunch launch;
    XmlDoc common = test::fullCommonDocument(launch.host);
    XmlDoc category = test::fullCategoryDocument(launch.host);
    // Call this after altering the documents and before launch.start().
    void serve() {
        launch.serveCommon(common);
        launch.serveCategory(category);
    }
    fs::path data() const { return launch.program.dataDir(); }
    bool moreGamesDone() {
        return launch.until([&] { return launch.xml().moreGamesListsCreated() > 0; });
    }
};

TEST_F(Documents, BothDocumentsAreReadIntoEveryTarget) {
    serve();
    launch.start();
    ASSERT_TRUE(launch.documentsRead());
    // A second wait is needed because documentsRead() does not cover the pictures, the mini-game
    // video or the more-games list, which arrive later.
    ASSERT_TRUE(launch.until([&] {
        const AdManager& a = launch.ad();
        // the rest of the pictures come side by side, in any order
        return !a.MiniGameAdsDownloadedIndexList.empty() && a.MenuAdTextures.size() == 3 &&
               std::all_of(a.MenuAdTextures.begin(), a.MenuAdTextures.end(),
                           [](Texture t) { return bool(t); }) &&
               launch.xml().moreGamesListsCreated() == 1;
    }));
    const AdManager& ad = launch.ad();
    EXPECT_EQ(ad.RatingPopInLevels, (Ints{3, 7, 12}));
    EXPECT_EQ(ad.SharingPopInLevels, (Ints{4, 9}));
    EXPECT_EQ(ad.Watchvideoupgradelevelcomplete, (Ints{2, 6}));
    EXPECT_EQ(ad.RateCoins, 150);
    EXPECT_EQ(ad.ShareCoins, 75);
    EXPECT_EQ(AllAdsHandler::instance->IsFBAdsOn, 1);
    EXPECT_EQ(AllAdsHandler::instance->FBInterstitialID, "111_222");
    EXPECT_EQ(AllAdsHandler::instance->FBRewardedID, "333_444");
    EXPECT_EQ(ad.RotationAdsList, (Ints{2, 4, 5})) << "4 stays while the network is on";
    EXPECT_EQ(ad.RotationVideoAdsList, (Ints{4, 2}));
    EXPECT_EQ(ad.RateDesc, "Rate us");
    EXPECT_EQ(ad.ShareDesc, "Share us");
    // The four delays all differ, so a value stored in the wrong field would be noticed.
    EXPECT_FLOAT_EQ(ad.AdCallDelay, 1.5f);
    EXPECT_FLOAT_EQ(ad.LfAdDelay, 2.5f);
    EXPECT_FLOAT_EQ(ad.PreLfAdDelay, 3.5f);
    EXPECT_FLOAT_EQ(ad.LsAdDelay, 4.5f);
    EXPECT_EQ(ad.AdDelay, 45);
    EXPECT_EQ(ad.AdStartdelay, 20);
    // Minus AdDelay: at time 0 the full 45 s already count as passed since the last ad.
    EXPECT_FLOAT_EQ(ad.LastAdShownTime, -45.0f);
    EXPECT_EQ(ad.ShareUrl, "https://share.example/marksman");
    EXPECT_EQ(ad.AdInPages, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ad.MenuAdInPages, (std::array<int, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(ad.AdsStartFromSession, 2);
    EXPECT_EQ(ad.IsMoreGamesOn, 1);
    EXPECT_EQ(ad.IsMenuAdOnlyOnce, 0);
    EXPECT_EQ(ad.GameAdsVidoLinkList,
              (Strings{launch.host + "/v/house1.mp4", launch.host + "/v/house2.mp4"}));
    EXPECT_EQ(ad.GameAdsLinkToList,
              (Strings{"market://details?id=com.house.one", "market://details?id=com.house.two"}));
    // The key counts entries from 1, and .MP4 is added to the name the document gives.
    EXPECT_EQ(Prefs::getString("GameVideoFileName_1"), "house1.MP4");
    EXPECT_EQ(Prefs::getString("GameVideoFileName_2"), "house2.MP4");
    EXPECT_EQ(ad.MiniAdStartFrmSession, 3);
    EXPECT_EQ(ad.MiniAdStartFrmTime, 30);
    EXPECT_EQ(ad.MiniGameAdsVidoLinkList, (Strings{launch.host + "/v/mini1.mp4"}));
    EXPECT_EQ(ad.MiniGameAdsLinkToList, (Strings{"market://details?id=com.mini.one"}));
    EXPECT_EQ(Prefs::getString("MiniGameVideoFileName_1"), "mini1.MP4");
    // Here the same first video is index 0, while its preference key above ends in 1.
    EXPECT_EQ(ad.MiniGameAdsDownloadedIndexList, (Ints{0}));
    EXPECT_EQ(fs::file_size(data() / "mini1.MP4"), 3000u);
    EXPECT_FALSE(fs::exists(data() / "house1.MP4")) << "house videos are fetched when needed, not now";
    EXPECT_TRUE(launch.xml().IsXmlDataLoaded);
    EXPECT_TRUE(Log::contains("Read the common document from " + launch.host + "/ads2018/allcomman.xml"));

    // the category document
    EXPECT_EQ(ad.MenuAdImgLink, (Strings{launch.host + "/img/own.png", launch.host + "/img/a.png",
                                         launch.host + "/img/b.png"}));
    EXPECT_EQ(ad.MenuAdLinkTo, (Strings{"market://details?id=com.other.first",
                                        "market://details?id=com.game.a", "market://details?id=com.game.b"}));
    EXPECT_EQ(ad.MgLink, "https://more.example/games") << "from this game's own element, not common";
    EXPECT_EQ(ad.ExitLink, "https://more.example/exit");
    for (const Texture t : ad.MenuAdTextures) EXPECT_TRUE(t);
    EXPECT_EQ(ad.CurrentMenuAdIndex, 0);
    EXPECT_EQ(ad.MgImgLinkList.size(), 3u);
    EXPECT_EQ(ad.MgLinkToList.size(), 3u);
    ASSERT_EQ(ad.MgImgList.size(), 3u);
    for (const Sprite s : ad.MgImgList) EXPECT_TRUE(s);
    EXPECT_TRUE(Log::contains("Read the category document from " + launch.host + "/ads2018/Action.xml"));
}

TEST_F(Documents, TheCommonDocumentsEdgeCases) {
    struct Case {
        const char* what;
        std::function<void(XmlDoc&)> change;
        std::function<void(const AdManager&)> check;
        // True if the reading should get to its end. When false, the loop waits for an error line
        // that names the document instead of waiting for the loaded flag.
        bool complete;
    };
    const Case cases[] = {
        {"RotationType 2_4_5 with no FBAds",
         [](XmlDoc& d) { d.drop("FBAds").set("AdType", "RotationType", "2_4_5"); },
         [](const AdManager& a) {
             // Without the FBAds element the network counts as off, and code 4 leaves both lists:
             // 2_4_5 becomes 2 and 5, and the document's 4_2 becomes 2.
             EXPECT_EQ(a.RotationAdsList, (Ints{2, 5}));
             EXPECT_EQ(a.RotationVideoAdsList, (Ints{2}));
             EXPECT_EQ(AllAdsHandler::instance->IsFBAdsOn, 0);
         },
         true},
        {"pages 0_2", [](XmlDoc& d) { d.set("AdIn", "pages", "0_2"); },
         [](const AdManager& a) {
             // Two entries overwrite just the first two slots, so the defaults 1, 0, 0, 4, 0, 6
             // become 0, 2, 0, 4, 0, 6.
             EXPECT_EQ(a.AdInPages, (std::array<int, 6>{0, 2, 0, 4, 0, 6}));
         },
         true},
        {"no AdCallDelay", [](XmlDoc& d) { d.dropAttribute("Addelay", "AdCallDelay"); },
         [](const AdManager& a) { EXPECT_FLOAT_EQ(a.AdCallDelay, 0.5f); }, true},
        {"no MenuAdInPages, moregames or IsMenuAdOnlyOnce",
         [](XmlDoc& d) {
             d.dropAttribute("AdIn", "MenuAdInPages").dropAttribute("AdIn", "moregames");
             d.dropAttribute("AdIn", "IsMenuAdOnlyOnce");
         },
         [](const AdManager& a) {
             // A missing attribute is no error here: a default takes its place and the reading
             // goes on to the end.
             EXPECT_EQ(a.MenuAdInPages, (std::array<int, 5>{1, 0, 0, 0, 0}));
             EXPECT_EQ(a.IsMoreGamesOn, 0);
             EXPECT_EQ(a.IsMenuAdOnlyOnce, 1);
         },
         true},
        {"a malformed Addelay stops the reading there", [](XmlDoc& d) { d.set("Addelay", "Addelay", "9x"); },
         [](const AdManager& a) {
             EXPECT_EQ(a.RateCoins, 150) << "read before it";
             EXPECT_EQ(a.RotationAdsList, (Ints{2, 4, 5}));
             // LfAdDelay comes from the document even though Addelay stops the reading, so the
             // call delays must be read before it. A change to that order changes what survives a
             // bad value.
             EXPECT_FLOAT_EQ(a.LfAdDelay, 2.5f);
             EXPECT_EQ(a.AdDelay, 90) << "the default stays";
             EXPECT_EQ(a.AdStartdelay, 60);
             EXPECT_EQ(a.AdInPages, (std::array<int, 6>{1, 0, 0, 4, 0, 6}));
             EXPECT_TRUE(a.GameAdsVidoLinkList.empty()) << "the steps after it do not run";
             EXPECT_TRUE(
                 Log::contains("allcomman.xml:8: error: <Addelay Addelay>: '9x' is not a whole number"));
         },
         false},
        {"an empty list is one empty entry", [](XmlDoc& d) { d.set("PopUpLvls", "RateInLvls", ""); },
         [](const AdManager& a) {
             EXPECT_TRUE(a.RatingPopInLevels.empty());
             // Still 0 because the rating list is read before the coins, and the reading stopped
             // at the list.
             EXPECT_EQ(a.RateCoins, 0);
         },
         false},
        {"an entry past 32 bits", [](XmlDoc& d) { d.set("PopUpLvls", "ShareInLvls", "4_2147483648"); },
         [](const AdManager& a) {
             EXPECT_EQ(a.RatingPopInLevels, (Ints{3, 7, 12}));
             // 2147483648 is one more than a 32-bit int can hold. The list is dropped as a whole,
             // so the valid 4 in front of it is not kept either.
             EXPECT_TRUE(a.SharingPopInLevels.empty());
         },
         false},
        {"negative entries are fine", [](XmlDoc& d) { d.set("PopUpLvls", "ShareInLvls", "-2147483648_0"); },
         [](const AdManager& a) {
             // The lowest 32-bit value is accepted. It is written as a subtraction because
             // 2147483648 itself does not fit an int before the minus is applied.
             EXPECT_EQ(a.SharingPopInLevels, (Ints{-2147483647 - 1, 0}));
         },
         true},
        {"seven pages for six slots", [](XmlDoc& d) { d.set("AdIn", "pages", "1_2_3_4_5_6_7"); },
         [](const AdManager& a) {
             // Too many entries change nothing: the first six are not stored either, and every
             // slot keeps its default.
             EXPECT_EQ(a.AdInPages, (std::array<int, 6>{1, 0, 0, 4, 0, 6}));
         },
         false},
        {"a missing required element", [](XmlDoc& d) { d.drop("Desc"); },
         [](const AdManager& a) {
             // The video rotation is read before Desc and the ad delay after it, so one has the
             // document's value and the other its default.
             EXPECT_EQ(a.RotationVideoAdsList, (Ints{4, 2}));
             EXPECT_EQ(a.AdDelay, 90);
         },
         false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh document, so changes do not add up from one row to the
        // next.
        XmlDoc doc = test::fullCommonDocument(launch.host);
        c.change(doc);
        launch.serveCommon(doc);
        launch.serveCategory(category);
        launch.start();
        if (c.complete) {
            ASSERT_TRUE(launch.documentsRead()) << c.what;
        } else {
            // nothing marks a reading that stopped; wait until the reader has had its document
            ASSERT_TRUE(launch.until([&] { return Log::containsFragment("allcomman.xml:"); })) << c.what;
            EXPECT_FALSE(launch.xml().IsXmlDataLoaded) << c.what;
        }
        // Adds the case's name to failures inside check(), whose own messages mostly do not say
        // which row was running.
        SCOPED_TRACE(c.what);
        c.check(launch.ad());
    }
}

TEST_F(Documents, ADocumentThatIsNotXmlIsAParseErrorAndNothingIsRead) {
    // PopUpLvls is never closed and the last tag lacks its bracket. The RateInLvls value in front
    // of that is well formed, yet it must not be taken over.
    launch.server.put("/ads2018/allcomman.xml", "<GameData><PopUpLvls RateInLvls=\"1\"></GameData");
    launch.serveCategory(category);
    launch.start();
    ASSERT_TRUE(launch.until([] { return Log::containsFragment("----------------Error loading :\n"); }));
    // Runs on a little after the error, so that a reading which carried on regardless would show
    // in the checks below.
    launch.run(0.2f);
    EXPECT_FALSE(launch.xml().IsXmlDataLoaded);
    EXPECT_TRUE(launch.ad().RatingPopInLevels.empty());
    // The rotation in place when no document has been read.
    EXPECT_EQ(launch.ad().RotationAdsList, (Ints{1, 2, 3}));
}

TEST_F(Documents, AChangedFileNameDropsTheOldVideoAndAFirstSeenNameDropsAStaleOne) {
    Prefs::setString("GameVideoFileName_1", "old1.MP4");
    // Three leftovers are set up. old1 is recorded for entry 1 but no longer named by the
    // document; house2 and mini1 have the names the document gives but no record. A file is kept
    // only when its recorded name matches, so all three go and mini1 is downloaded again.
    std::ofstream(data() / "old1.MP4") << "old video";
    std::ofstream(data() / "house2.MP4") << "left over, never recorded";
    std::ofstream(data() / "mini1.MP4") << "a mini video of unknown origin";
    Prefs::setString("GameVideoFileName_1", "old1.MP4");
    serve();
    launch.start();
    ASSERT_TRUE(launch.documentsRead());
    ASSERT_TRUE(launch.until([&] { return !launch.ad().MiniGameAdsDownloadedIndexList.empty(); }));
    EXPECT_EQ(Prefs::getString("GameVideoFileName_1"), "house1.MP4");
    EXPECT_FALSE(fs::exists(data() / "old1.MP4"));
    EXPECT_TRUE(Log::contains("*********************************** delete file"));
    EXPECT_FALSE(fs::exists(data() / "house2.MP4"));
    EXPECT_EQ(fs::file_size(data() / "mini1.MP4"), 3000u) << "fetched again, not the stale bytes";

    // the next launch with the same names keeps the file it has
    launch.start();
    ASSERT_TRUE(launch.documentsRead());
    ASSERT_TRUE(launch.until([&] { return !launch.ad().MiniGameAdsDownloadedIndexList.empty(); }));
    EXPECT_TRUE(Log::contains("---------------------------------- file already exist"));
    // One download over both launches: the first recorded the name, so the second found a match
    // and kept the file.
    EXPECT_EQ(launch.server.hits("/v/mini1.mp4"), 1);
}

TEST_F(Documents, FileNamesThatCouldLeaveTheDataFolderAreRefused) {
    // One level above the data folder, exactly where ../escape.MP4 leads from inside it.
    const fs::path outside = data().parent_path() / "escape.MP4";
    std::ofstream(outside) << "not ours";
    Prefs::setString("GameVideoFileName_2", "../escape.MP4"); // tampered: never deleted through
    // One byte over the limit of 100.
    const std::string longName(101, 'n');
    common.set("GamesAds", "FileName1", "../escape").set("GamesAds", "FileName2", "fine");
    common.set("MiniGamesAds", "FileName1", longName);
    serve();
    launch.start();
    ASSERT_TRUE(launch.documentsRead());
    // Gives a download time to begin, without which the zero hits below would prove little.
    launch.run(0.5f);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(Prefs::hasKey("GameVideoFileName_1"));
    // Entry 2 is still taken although entry 1 of the same element was refused: a bad name costs
    // only its own entry.
    EXPECT_EQ(Prefs::getString("GameVideoFileName_2"), "fine.MP4");
    EXPECT_FALSE(Prefs::hasKey("MiniGameVideoFileName_1"));
    EXPECT_TRUE(Log::contains("FileName1 contains a path separator; video entry 1 skipped"));
    EXPECT_TRUE(Log::contains("FileName1 is longer than 100 bytes; video entry 1 skipped"));
    EXPECT_EQ(launch.server.hits("/v/mini1.mp4"), 0);
    // This file lies outside the data folder the launch works in, so the test removes it itself.
    fs::remove(outside);
}

TEST_F(Documents, SelfLinksAndContainedLinksAreSkipped) {
    // The first LandScape link, com.game.a, is contained in this longer one, which is listed
    // before it, and so is skipped. The second is skipped as the game itself. That leaves this
    // entry and the third, hence the two textures waited for below.
    category.set("com.marksman.sniper", "linkto", "market://details?id=com.game.a.deluxe");
    category.set("LandScape", "linkto2", "market://details?id=com.marksman.sniper"); // the game itself
    category.set("LandScape", "mimg3", launch.host + "/img/y.png");
    category.set("LandScape", "linkto3", "market://details?id=com.game.c");
    serve();
    launch.start();
    ASSERT_TRUE(launch.until(
        [&] { return launch.ad().MenuAdTextures.size() == 2 && launch.ad().MenuAdTextures[1]; }));
    EXPECT_EQ(launch.ad().MenuAdLinkTo,
              (Strings{"market://details?id=com.game.a.deluxe", "market://details?id=com.game.c"}));
    EXPECT_TRUE(Log::contains("----------found same identifier"));
}

TEST_F(Documents, MoreGamesImagesXYXAreTwoDownloadsAndTheListIsMadeOnce) {
    serve();
    launch.start();
    ASSERT_TRUE(moreGamesDone());
    // Extra time for a repeated download or a second list to show itself before the counts are
    // checked.
    launch.run(0.5f);
    EXPECT_EQ(launch.server.hits("/img/x.png"), 1);
    EXPECT_EQ(launch.server.hits("/img/y.png"), 1);
    EXPECT_EQ(Log::count("More-games list of 3 tiles"), 1u);
    const AdManager& ad = launch.ad();
    ASSERT_EQ(ad.MgImgList.size(), 3u);
    // The first and third tiles name the same image, so they share one sprite from one download.
    EXPECT_EQ(ad.MgImgList[2], ad.MgImgList[0]);
    EXPECT_NE(ad.MgImgList[1], ad.MgImgList[0]);
}

TEST_F(Documents, MoreGamesThatAreAllThisGameStillLeaveTheMenuAds) {
    category.drop("moregames");
    // set() brings the dropped element back with a single tile, and that tile links to this game.
    category.set("moregames", "mgImgLink1", launch.host + "/img/x.png");
    category.set("moregames", "mgLinkto1", "market://details?id=com.marksman.sniper");
    serve();
    launch.start();
    ASSERT_TRUE(launch.until(
        [&] { return launch.ad().MenuAdTextures.size() == 3 && launch.ad().MenuAdTextures[2]; }));
    EXPECT_TRUE(launch.ad().MgImgList.empty());
    // The tile is dropped before its image is asked for, so no request reaches the server.
    EXPECT_EQ(launch.server.hits("/img/x.png"), 0);
}

TEST_F(Documents, AnEmptyFirstMenuAdImageIsListedButNoImageIsFetched) {
    category.set("com.marksman.sniper", "mimg", "");
    category.drop("moregames");
    serve();
    launch.start();
    // No picture will arrive that could be waited for, so the log line marks the end of the
    // reading.
    ASSERT_TRUE(launch.until([] {
        return Log::contains("Read the category document from " +
                             std::string(AdManager::instance->MenuAdUrl));
    }));
    launch.run(0.5f);
    // The game's own ad keeps its place in the list with an empty image link, so the count is
    // still 3.
    EXPECT_EQ(launch.ad().MenuAdImgLink.size(), 3u);
    EXPECT_EQ(launch.ad().MenuAdImgLink[0], "");
    for (const char* img : {"/img/own.png", "/img/a.png", "/img/b.png"})
        EXPECT_EQ(launch.server.hits(img), 0) << img;
    // Stays at -1 where a launch with pictures reaches 0, so no menu ad is ever current.
    EXPECT_EQ(launch.ad().CurrentMenuAdIndex, -1);
}

TEST_F(Documents, WithoutThisGamesElementCommonGivesTheLinksAndNoOwnMenuAd) {
    category.drop("com.marksman.sniper");
    serve();
    launch.start();
    ASSERT_TRUE(launch.until(
        [&] { return launch.ad().MenuAdTextures.size() == 2 && launch.ad().MenuAdTextures[1]; }));
    EXPECT_TRUE(Log::contains("bundle identifier node not found"));
    // Common's link is only the fallback: when the game has its own element, as in the first test,
    // that element's link is used.
    EXPECT_EQ(launch.ad().MgLink, "https://common.example/games");
    EXPECT_EQ(launch.ad().MenuAdImgLink, (Strings{launch.host + "/img/a.png", launch.host + "/img/b.png"}));
}

TEST_F(Documents, TheGamesOwnDocumentsAreReadWhenNoHostIsSet) {
    launch.host.clear();
    launch.online = false; // the game's own files need no network
    launch.start();
    ASSERT_TRUE(launch.documentsRead());
    const AdManager& ad = launch.ad();
    EXPECT_EQ(ad.AdDelay, 90);
    EXPECT_EQ(ad.AdStartdelay, 60);
    EXPECT_EQ(ad.AdInPages, (std::array<int, 6>{1, 0, 0, 4, 0, 6}));
    EXPECT_EQ(ad.MenuAdInPages[0], 0);
    EXPECT_TRUE(Log::containsFragment("Read the common document from file://"));
    EXPECT_TRUE(
        launch.until([] { return Log::containsFragment("Read the category document from file://"); }));
    EXPECT_EQ(ad.MgLink, "https://marksman.example/games");
}

TEST_F(Documents, TheGamesOwnFolderIsAFileUrlWithEveryOtherBytePercentEncoded) {
    launch.host.clear();
    launch.start();
    XMLLoadHandler::EmbeddedDocuments = "/games/my docs/\xC3\xBC%#?/./config";
    // The path is escaped byte by byte: the space becomes %20, the two UTF-8 bytes C3 BC become
    // %C3%BC, and %, # and ? become %25, %23 and %3F. Slashes stay as they are, and the /./ step
    // and the last part's leading ./ drop out.
    EXPECT_EQ(XMLLoadHandler::configHost(), "file:///games/my%20docs/%C3%BC%25%23%3F/config");
}

} // namespace

namespace {

TEST_F(Documents, AMenuAdImageWithoutItsLinkIsSkippedEvenWhenItComesFirst) {
    category.drop("com.marksman.sniper"); // nothing listed before it
    category.dropAttribute("LandScape", "linkto1");
    serve();
    launch.start();
    ASSERT_TRUE(launch.documentsRead());
    ASSERT_TRUE(
        launch.until([&] { return !launch.ad().MenuAdTextures.empty() && launch.ad().MenuAdTextures[0]; }));
    // The first LandScape entry lost its link, so its image is left out along with it. Both lists
    // shrink together, which keeps image and link at the same index.
    EXPECT_EQ(launch.ad().MenuAdLinkTo, Strings{"market://details?id=com.game.b"});
    EXPECT_EQ(launch.ad().MenuAdImgLink, Strings{launch.host + "/img/b.png"});
    EXPECT_EQ(launch.server.hits("/img/a.png"), 0);
}

TEST_F(Documents, ADocumentReadAfterTheMenuOpenedKeepsTheAdClockAndTurnsInPlay) {
    serve();
    launch.server.lateSeconds = 6; // past the menu's 4 s wait
    // Must be longer than the server's 6 s delay, or the request would be given up before the
    // document arrives.
    launch.settings["net-stall-timeout"] = "10";
    launch.server.fault("/ads2018/allcomman.xml", Fault::Late);
    launch.start();
    ASSERT_TRUE(launch.toMenu());
    ASSERT_FALSE(launch.xml().IsXmlDataLoaded);
    // an interstitial shown on the menu, and the turns moved on by it
    AdManager& ad = launch.ad();
    // An ordinary reading sets this to minus AdDelay, -45 here, so a value that survives proves
    // the clock was left alone.
    ad.LastAdShownTime = static_cast<float>(launch.time());
    ad.AdIndexAtRAdsList = 2;
    ad.AdIndexAtVideoRAdsList = 1;
    const float shownAt = ad.LastAdShownTime;
    ASSERT_TRUE(launch.documentsRead());
    EXPECT_EQ(ad.AdDelay, 45) << "what the document configures still changes";
    EXPECT_EQ(ad.RotationAdsList, (Ints{2, 4, 5}));
    EXPECT_FLOAT_EQ(ad.LastAdShownTime, shownAt) << "the interstitial just shown is not forgotten";
    // Position 2 still lies inside the new three-entry rotation, as position 1 does in the
    // two-entry video list.
    EXPECT_EQ(ad.AdIndexAtRAdsList, 2);
    EXPECT_EQ(ad.AdIndexAtVideoRAdsList, 1);
    EXPECT_TRUE(
        Log::contains("Configuration read after the menu opened; the ad clock and turns in play are kept"));
}

} // namespace
