/*
 * Launches the game against hosts that stall, fail, send garbage or send too much, and checks that
 * the menu still opens on time and that nothing half-read is kept. A case names either a raw
 * server mode or a loopback fault; hostFor turns it into an address, the game is started and the
 * log is searched for the case's text. One AdsLaunch serves all cases of a test, so each later
 * case is a restart on the same data folder and would show what an earlier one left behind.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "AdsLaunch.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

using namespace mk;
using test::AdsLaunch;
using Fault = test::LoopbackServer::Fault;

namespace {

// One way a host misbehaves: a raw socket server of a kind, or the loopback server's fault.
struct HostCase {
    const char* what;
    // When this is set the fault is None, and when it is empty the fault says what goes wrong.
    std::optional<test::RawServer::Mode> raw;
    Fault fault;
    const char* says;
};

// Whatever the host does, the menu opens on time and the log says what went wrong.
struct HostileHost : ::testing::Test {
    AdsLaunch launch;
    // Set before the first start, which copies the settings into the game. The cap is the number
    // that the past-the-cap case expects in the log.
    void SetUp() override { launch.settings["cap-document"] = "65536"; }
    void expectMenuOnTime(const char* what) {
        ASSERT_TRUE(launch.toMenu()) << what << ": still on " << launch.scene() << " at " << launch.time()
                                     << " s";
        // The menu's timer runs out at 4 s, so this leaves half a second for the scene change.
        EXPECT_LE(launch.time(), 4.5) << what;
    }
    // The address to ask for the case: the raw server's (started into `raw`) or the loopback one's.
    std::string hostFor(const HostCase& c, std::optional<test::RawServer>& raw) {
        // The caller owns the raw server, which has to live as long as the launch that talks to
        // it; in the tests that is one round of the loop.
        if (c.raw) raw.emplace(*c.raw);
        return raw ? raw->url() : launch.server.url();
    }
};

TEST_F(HostileHost, DocumentsFromAHostThatMisbehavesLeaveTheDefaultsAndTheMenuOpensOnTime) {
    const HostCase cases[] = {
        {"accepts and never answers", test::RawServer::Mode::Silent, Fault::None, "Operation too slow"},
        {"answers 500", std::nullopt, Fault::Status500, "HTTP 500"},
        {"answers garbage", test::RawServer::Mode::Garbage, Fault::None, ": "},
        {"answers a body that is no XML", std::nullopt, Fault::NotXml, "----------------Error loading :\n"},
        {"closes mid-body", std::nullopt, Fault::CloseMidBody, "900 bytes remaining"},
        {"sends far past the cap", std::nullopt, Fault::PastCap, "larger than the cap of 65536 bytes"},
    };
    for (const HostCase& c : cases) {
        std::optional<test::RawServer> raw;
        launch.host = hostFor(c, raw);
        // Set in every round, with None for the raw servers too, so the fault of the case before
        // does not carry over.
        launch.server.fault("/ads2018/allcomman.xml", c.fault);
        launch.server.fault("/ads2018/Action.xml", c.fault);
        launch.start();
        expectMenuOnTime(c.what);
        // The menu may open through its timer before the transfer has given up, so the log line is
        // waited for rather than expected at once.
        ASSERT_TRUE(launch.until([&] { return Log::containsFragment(c.says); })) << c.what;
        // A body that is no XML arrives whole and fails only when it is parsed, so the transfer
        // error line is not expected for it.
        if (c.fault != Fault::NotXml) {
            EXPECT_TRUE(Log::contains("---------- error DoSomething")) << c.what;
        }
        EXPECT_FALSE(launch.xml().IsXmlDataLoaded) << c.what;
        // This rotation and the delay of 90 are AdManager's defaults, the same ones an offline
        // launch has.
        EXPECT_EQ(launch.ad().RotationAdsList, (std::vector<int>{1, 2, 3})) << c.what;
        EXPECT_EQ(launch.ad().AdDelay, 90) << c.what;
    }
}

TEST_F(HostileHost, AMiniVideoThatFailsToArriveLeavesNothingUnderItsName) {
    const HostCase cases[] = {
        {"accepts and never answers", test::RawServer::Mode::Silent, Fault::None, "Operation too slow"},
        {"answers 500", std::nullopt, Fault::Status500, "HTTP 500"},
        {"answers garbage", test::RawServer::Mode::Garbage, Fault::None, "mini1.mp4: "},
        {"closes mid-body", std::nullopt, Fault::CloseMidBody, "900 bytes remaining"},
        {"sends far past the cap", std::nullopt, Fault::PastCap, "larger than the cap of 1048576 bytes"},
    };
    // 1048576 bytes, the number the past-the-cap case looks for in the log.
    launch.settings["cap-video"] = "1048576";
    const auto file = launch.program.dataDir() / "mini1.MP4";
    for (const HostCase& c : cases) {
        std::optional<test::RawServer> raw;
        const std::string videoHost = hostFor(c, raw);
        launch.server.fault("/v/mini1.mp4", c.fault);
        test::XmlDoc doc = test::fullCommonDocument(launch.host);
        // Only the mini video's address points at the faulty host. The documents come from the
        // loopback server, so they can be read and the download is started.
        doc.set("MiniGamesAds", "video1", videoHost + "/v/mini1.mp4");
        launch.serveCommon(doc);
        launch.serveCategory(test::fullCategoryDocument(launch.host));
        launch.start();
        expectMenuOnTime(c.what);
        ASSERT_TRUE(launch.until([&] { return Log::contains("****************** Video download error"); }))
            << c.what;
        EXPECT_TRUE(Log::containsFragment(c.says)) << c.what;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.what;
        // A download cut short must not leave its temporary file in the data folder either.
        for (const auto& e : std::filesystem::directory_iterator(launch.program.dataDir()))
            EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos)
                << c.what << ": " << e.path();
        EXPECT_TRUE(launch.ad().MiniGameAdsDownloadedIndexList.empty()) << c.what;
        // The name is stored even though the download failed, so the Prefs entry does not prove
        // that the file exists; the downloaded list stays empty.
        EXPECT_EQ(Prefs::getString("MiniGameVideoFileName_1"), "mini1.MP4") << c.what;
    }
}

} // namespace
