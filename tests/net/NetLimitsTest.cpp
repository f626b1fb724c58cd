/*
 * Checks the limits WebClient puts on time, pixels and parallel transfers, and what a killed
 * download leaves behind. The Limits tests lower a limit through Settings, make requests to a
 * loopback server and run frames through finish() until the requests are done. The last test works
 * with two processes instead: a forked child downloads into a data folder and is killed, then the
 * parent starts a second program on that folder and looks at what remains.
 */
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "NetFixture.h"
#include "platform/net/WebClient.h"
#include "platform/services/Settings.h"
#include "support/LoopbackServer.h"
#include "support/TestProgram.h"

using namespace mk;
using Fault = test::LoopbackServer::Fault;

namespace {

// The start of a PNG that says it is `w` x `h`: a header and nothing to decode.
std::string pngClaiming(std::uint32_t w, std::uint32_t h) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Appends the highest byte first, as PNG stores its numbers: 16000 is 0x3E80 and goes out as
    // 00 00 3E 80.
    const auto be = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xff));
    };
    // The length of the IHDR data alone: 4 bytes of width, 4 of height and the 5 below; the
    // chunk's name and checksum do not count.
    be(13);
    png += "IHDR";
    be(w);
    be(h);
    // The explicit length keeps the zero bytes; without it the string would end after the first
    // two.
    png += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    be(0);                                         // a checksum nobody reads before the pixels
    return png;
}

struct Limits : ::testing::Test {
    // Declared before the server, so the program exists first and is destroyed last.
    test::TestProgram program;
    test::LoopbackServer server;
    // Runs after both members are built and before the test body, so a test can still override
    // these values, as the trickle test does with the stall timeout.
    void SetUp() override {
        Settings::set("net-stall-timeout", "1");
        Settings::set("net-connect-timeout", "2");
    }
    // False means that `seconds` of real time passed with the request still open, not that the
    // request failed.
    bool finish(const std::shared_ptr<WebRequest>& r, double seconds = 10) {
        return test::framesUntil(
            *program, [&] { return r->isDone(); }, seconds);
    }
};

TEST_F(Limits, AHostThatTricklesPastTheStallCheckFailsAtTheRequestsDeadline) {
    // The 1.5 s deadline lies well below the 5 s stall timeout, so the time taken tells which of
    // the two ended the request.
    Settings::set("net-deadline-document", "1.5");
    Settings::set("net-stall-timeout", "5"); // a busy machine's pause in the trickle is no stall
    server.fault("/slow.xml", Fault::Trickle); // 5 bytes a second: never a stall
    const auto began = std::chrono::steady_clock::now();
    auto r = WebClient::current().get(server.url() + "/slow.xml", WebRequest::Kind::Document);
    ASSERT_TRUE(finish(r, 20)) << "still open after 20 s";
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_FALSE(r->succeeded());
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
    // Slightly under the 1.5 s that was set, which leaves room for timer rounding.
    EXPECT_GE(took, 1.4) << "the deadline, not something sooner, ended it";
    EXPECT_LT(took, 15.0);
}

TEST_F(Limits, AnImageOverThePixelCapIsRefusedFromItsHeaderAndOneWithinItArrives) {
    // The cap counts width times height and is inclusive: 16000 x 16000 is 256,000,000 and 5 x 1
    // is 5, both over 4, while 2 x 2 is 4 and passes.
    Settings::set("cap-image-pixels", "4");
    server.put("/bomb.png", pngClaiming(16000, 16000));
    server.put("/wide.png", pngClaiming(5, 1));
    server.put("/tiny.png", test::tinyPng()); // 2 x 2: exactly the cap
    struct Case {
        const char* path;
        bool arrives;
        const char* says;
    };
    for (const Case c :
         {Case{"/bomb.png", false, "16000 x 16000 pixels, over the cap of 4 pixels"},
          Case{"/wide.png", false, "5 x 1 pixels, over the cap"}, Case{"/tiny.png", true, ""}}) {
        auto r = WebClient::current().get(server.url() + c.path, WebRequest::Kind::Image);
        ASSERT_TRUE(finish(r)) << c.path;
        EXPECT_EQ(r->succeeded(), c.arrives) << c.path << ": " << r->error();
        EXPECT_EQ(static_cast<bool>(r->texture()), c.arrives) << c.path;
        // Searching for an empty string matches at position 0, so the case that arrives passes
        // here whatever its error text is.
        EXPECT_NE(r->error().find(c.says), std::string::npos) << c.path << ": " << r->error();
    }
}

TEST_F(Limits, MoreTransfersThanTheCapWaitTheirTurnAndAllFinish) {
    Settings::set("net-max-transfers", "2");
    server.fault("/slow", Fault::Slow);
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 6; ++i)
        requests.push_back(WebClient::current().get(server.url() + "/slow", WebRequest::Kind::Document));
    // Frames run for one request move the others on too, so waiting for them in order is enough.
    for (const auto& r : requests) {
        ASSERT_TRUE(finish(r));
        EXPECT_TRUE(r->succeeded()) << r->error();
        EXPECT_EQ(r->text(), "slow");
    }
    EXPECT_EQ(server.hits("/slow"), 6);
    EXPECT_EQ(server.mostAtOnce(), 2) << "never more than the cap at once, and the cap used";
}

// Names in the folder that start with the temporary files' prefix.
std::vector<std::string> temporaries(const std::filesystem::path& dir) {
    // With a start position of 0, rfind can match nowhere but at the beginning of the name, which
    // makes it a prefix test.
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind(".tmp-", 0) == 0)
            found.push_back(e.path().filename().string());
    return found;
}

TEST(KilledDownload, ItsTemporaryIsInTheDataFolderAndGoneOnTheNextLaunch) {
    // Outlives both launches, so the second one finds what the first left in the same folder.
    test::TempDir data;
    // The child is forked before the server's thread exists, so it holds no lock that thread had taken;
    // it learns the address through a pipe.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves this block: its loop has no exit, so it cannot run on into the checks
    // below. It first closes its copy of the write end; otherwise read() could not report the end
    // of the pipe if the parent closed its side early.
    if (child == 0) {
        ::close(pipeEnds[1]);
        std::string url;
        char c = 0;
        while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            url.push_back(c);
        // a launch that is killed while its download runs
        Program launch(ProgramOptions{data.path()});
        auto r = WebClient::current().download(url, WebRequest::Kind::Video, "mini1.MP4");
        for (;;) {
            launch.frame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ::close(pipeEnds[0]);
    test::LoopbackServer server;
    server.fault("/mini1.mp4", Fault::Trickle);
    // The newline tells the child where the address ends.
    const std::string line = server.url() + "/mini1.mp4\n";
    ASSERT_EQ(::write(pipeEnds[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    ::close(pipeEnds[1]);
    // Polls the folder from outside, because the child has no other way here to say that its
    // download has begun.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (temporaries(data.path()).empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // a few bytes in it
    ::kill(child, SIGKILL);
    // Once waitpid returns the child is gone and can no longer change the folder. SIGKILL lets no
    // destructor run, so the temporary file stays.
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::vector<std::string> left = temporaries(data.path());
    ASSERT_EQ(left.size(), 1u) << "the download wrote beside its file, by the folder's own rule";
    // The name carries the process id of the writer: a child with id 4321 leaves a file that
    // starts with .tmp-4321-.
    EXPECT_EQ(left[0].rfind(".tmp-" + std::to_string(child) + "-", 0), 0u) << left[0];

    // Starting on the same folder is what removes the leftover: no frame runs before the check.
    test::TestProgram next(data.path());
    EXPECT_EQ(temporaries(data.path()), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(data.path() / "mini1.MP4"));
}

} // namespace
