/*
 * Exercises WebClient against loopback servers: successful transfers, broken servers, size caps,
 * local files and dropped requests, plus the setting that overrides Reachability. A request is
 * made with get() or download(), a worker carries out the transfer, and its result is handed over
 * while a frame runs, so tests call finish() before they look at it. Downloads go to a temporary
 * file in the data folder and take their final name on success, which is why many tests list that
 * folder afterwards.
 */
#include "platform/net/WebClient.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

#include "NetFixture.h"
#include "platform/net/Reachability.h"
#include "platform/render/TextureRegistry.h"
#include "platform/services/Settings.h"
#include "support/LoopbackServer.h"
#include "support/TestProgram.h"

using namespace mk;
using Fault = test::LoopbackServer::Fault;

namespace {

// Gives each test a fresh program and server with short timeouts and small caps; the server is
// destroyed before the program.
struct Web : ::testing::Test {
    test::TestProgram program;
    test::LoopbackServer server;
    void SetUp() override {
        Settings::set("net-stall-timeout", "1");
        Settings::set("net-connect-timeout", "2");
        // Test bodies are sized around these two caps: 100000 bytes is over the 65536 for
        // documents and under the 1048576 for videos.
        Settings::set("cap-document", "65536");
        Settings::set("cap-video", "1048576");
    }
    WebClient& web() { return WebClient::current(); }
    bool finish(const std::shared_ptr<WebRequest>& r) {
        return test::framesUntil(*program, [&] { return r->isDone(); });
    }
    // Every file of the data folder, temporary ones included.
    std::vector<std::string> dataFiles() {
        // Skips whatever starts with prefs.sqlite, since SQLite may keep companions such as a
        // journal beside the database; what is left was put there by a test or a download.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(program.dataDir()))
            if (e.path().filename() != "prefs.sqlite" &&
                e.path().filename().string().rfind("prefs.sqlite", 0) != 0)
                names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(Web, TextBytesAndImagesArriveInTheFrameAfterTheirTransferEnded) {
    server.put("/doc.xml", "<GameData/>");
    server.put("/pic.png", test::tinyPng());
    server.put("/clip.mp4", std::string(5000, 'm'));
    auto doc = web().get(server.url() + "/doc.xml", WebRequest::Kind::Document);
    auto pic = web().get(server.url() + "/pic.png", WebRequest::Kind::Image);
    // The caller's name decides the file's name, including the case of its extension, not the
    // address.
    auto clip = web().download(server.url() + "/clip.mp4", WebRequest::Kind::Video, "clip.MP4");
    // no frame runs: however long the worker has had, nothing is handed over
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(doc->isDone());
    EXPECT_FALSE(pic->isDone());
    EXPECT_FALSE(std::filesystem::exists(program.dataDir() / "clip.MP4"));
    program->frame(0.02f);
    // Waits for one after the other; a request that is already done returns at once.
    ASSERT_TRUE(finish(doc) && finish(pic) && finish(clip));

    EXPECT_TRUE(doc->succeeded()) << doc->error();
    EXPECT_EQ(doc->text(), "<GameData/>");
    EXPECT_EQ(doc->responseCode(), 200);
    ASSERT_TRUE(pic->succeeded()) << pic->error();
    ASSERT_TRUE(pic->texture());
    EXPECT_EQ(pic->texture().width(), 2);
    EXPECT_EQ(pic->texture().height(), 2);
    ASSERT_TRUE(clip->succeeded()) << clip->error();
    EXPECT_EQ(std::filesystem::file_size(program.dataDir() / "clip.MP4"), 5000u);
    EXPECT_EQ(dataFiles(), std::vector<std::string>{"clip.MP4"}) << "no temporary file is left";
}

TEST_F(Web, AHostileServerFailsTheRequestWithAReasonAndLeavesNoFile) {
    // Accepts a connection and sends nothing, so the 1 s stall timeout from SetUp has to end the
    // request.
    test::RawServer silent(test::RawServer::Mode::Silent);
    test::RawServer garbage(test::RawServer::Mode::Garbage);
    server.fault("/500", Fault::Status500);
    server.fault("/cut", Fault::CloseMidBody);
    server.fault("/huge", Fault::PastCap);
    struct Case {
        const char* what;
        std::string url;
        const char* says;
    };
    // Where the last field is empty the exact wording is left open, but the loop still demands an
    // error that is not empty.
    const Case cases[] = {
        {"accepts and never answers", silent.url() + "/v.mp4", "Operation too slow"},
        {"answers 500", server.url() + "/500", "HTTP 500"},
        {"answers garbage", garbage.url() + "/v.mp4", ""},
        {"closes mid-body", server.url() + "/cut", ""},
        {"sends far past the cap", server.url() + "/huge", "larger than the cap of 1048576 bytes"},
    };
    for (const Case& c : cases) {
        // The cases share one target name and check the folder every turn, so a leftover is pinned
        // on the case that made it.
        const auto target = program.dataDir() / "video.MP4";
        auto r = web().download(c.url, WebRequest::Kind::Video, "video.MP4");
        ASSERT_TRUE(finish(r)) << c.what;
        EXPECT_FALSE(r->succeeded()) << c.what;
        EXPECT_FALSE(r->error().empty()) << c.what;
        EXPECT_NE(r->error().find(c.says), std::string::npos) << c.what << ": " << r->error();
        EXPECT_FALSE(std::filesystem::exists(target)) << c.what;
        EXPECT_TRUE(dataFiles().empty()) << c.what << ": a temporary file was left";
    }
}

TEST_F(Web, AFailedDownloadLeavesTheFileThatWasThereAlone) {
    server.fault("/cut", Fault::CloseMidBody);
    const auto target = program.dataDir() / "kept.MP4";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // download starts.
    std::ofstream(target) << "the old video";
    auto r = web().download(server.url() + "/cut", WebRequest::Kind::Video, "kept.MP4");
    ASSERT_TRUE(finish(r));
    EXPECT_FALSE(r->succeeded());
    std::ifstream in(target);
    // Compares the whole content, which would catch a file cut short or partly overwritten as well
    // as a replaced one.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old video");
}

TEST_F(Web, EachKindHasItsOwnCap) {
    server.put("/big", std::string(100000, 'b')); // past the document cap, within the video cap
    auto doc = web().get(server.url() + "/big", WebRequest::Kind::Document);
    auto video = web().get(server.url() + "/big", WebRequest::Kind::Video);
    ASSERT_TRUE(finish(doc) && finish(video));
    EXPECT_FALSE(doc->succeeded());
    EXPECT_NE(doc->error().find("cap of 65536"), std::string::npos) << doc->error();
    // Even a refused transfer must not have kept more than its cap in memory.
    EXPECT_TRUE(doc->bytes().size() <= 65536u);
    EXPECT_TRUE(video->succeeded()) << video->error();
    EXPECT_EQ(video->bytes().size(), 100000u);
}

TEST_F(Web, LocalFilesOnlyWhenTheCallerAllowsThem) {
    const auto file = program.dataDir() / "local.txt";
    std::ofstream(file) << "on this machine";
    const std::string url = "file://" + file.string();
    auto refused = web().get(url, WebRequest::Kind::Document);
    // The third argument permits file addresses; left out, as in the line above, the same address
    // is refused.
    auto allowed = web().get(url, WebRequest::Kind::Document, true);
    ASSERT_TRUE(finish(refused) && finish(allowed));
    EXPECT_FALSE(refused->succeeded());
    EXPECT_TRUE(allowed->succeeded()) << allowed->error();
    EXPECT_EQ(allowed->text(), "on this machine");
}

// curl would open a FIFO or a device for reading and wait on it forever.
TEST_F(Web, ALocalFileThatIsNotARegularFileIsRefusedNotWaitedOn) {
    // Nothing ever opens this FIFO for writing, so a plain open for reading would block for good.
    const auto fifo = program.dataDir() / "document.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One of each sort: a FIFO that blocks on opening, a device that never runs out of bytes, and
    // a directory.
    for (const std::string& url : {"file://" + fifo.string(), std::string("file:///dev/zero"),
                                   "file://" + program.dataDir().string()}) {
        SCOPED_TRACE(url);
        auto r = web().get(url, WebRequest::Kind::Document, true);
        // If the worker did hang on one of these, the 10 s limit in framesUntil would turn that
        // into a failure.
        ASSERT_TRUE(finish(r));
        EXPECT_FALSE(r->succeeded());
        EXPECT_NE(r->error().find("not a regular file"), std::string::npos) << r->error();
    }
}

TEST_F(Web, ARequestNobodyWaitsForAnyMoreEndsUnseen) {
    server.put("/clip.mp4", std::string(3000, 'c'));
    { auto r = web().download(server.url() + "/clip.mp4", WebRequest::Kind::Video, "dropped.MP4"); }
    // The block above gave up the test's only reference right after asking for the download, so
    // progress can be seen only through the client's own count.
    ASSERT_TRUE(test::framesUntil(*program, [&] { return web().pending() == 0; }));
    // Neither the finished file nor a temporary one may remain.
    EXPECT_TRUE(dataFiles().empty());
}

TEST(Reachability, TheSettingForcesTheAnswer) {
    test::TestProgram program;
    Settings::set("network", "offline");
    EXPECT_FALSE(Reachability::isOnline());
    Settings::set("network", "online");
    EXPECT_TRUE(Reachability::isOnline());
    Settings::set("network", "auto");
    // Compared with detect() and not with a fixed answer, so the test holds on a machine with or
    // without a network.
    EXPECT_EQ(Reachability::isOnline(), Reachability::detect());
}

} // namespace
