/*
 * Checks how WebClient gets hold of libcurl: what happens when it cannot be loaded, that it is
 * loaded once, and that LoadGate holds the load back. Requests use a file address in the program's
 * data folder, so no server is needed and the outcome depends on the library alone. While a
 * LoadGate::Shut is closed a request stays pending even though frames run; it goes out when the
 * gate opens.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "platform/core/LoadGate.h"
#include "platform/core/Log.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/WebClient.h"
#include "platform/services/Settings.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// Returns a file address, so callers have to pass true as the third argument of get() to have it
// accepted.
std::string writeDocument(const test::TestProgram& program) {
    const auto file = program.dataDir() / "doc.xml";
    std::ofstream(file) << "<GameData/>";
    return "file://" + file.string();
}

TEST(WebLibrary, WithoutLibcurlEveryRequestFailsAtOnceAndOneLineSaysTheGamePlaysOffline) {
    struct Case {
        const char* name;
        const char* why; // in the request's error
    };
    // a library not there, a path a settings file might point at, another library than libcurl
    for (const Case c : {Case{"libcurl-missing.so.4", "libcurl-missing.so.4"},
                         Case{"/tmp/libcurl.so.4", "is not a file name of libcurl"},
                         Case{"libz.so.1", "is not a file name of libcurl"}}) {
        SCOPED_TRACE(c.name);
        test::TestProgram program;
        // Has to be set before the first request, which is what brings the library into use.
        Settings::set("curl-library", c.name);
        const std::string url = writeDocument(program);
        auto first = WebClient::current().get(url, WebRequest::Kind::Document, true);
        ASSERT_TRUE(test::framesUntil(*program, [&] { return first->isDone(); }));
        // Made only after the first has failed, to show that a later request gets the same answer
        // instead of waiting or trying its luck.
        auto later = WebClient::current().get(url, WebRequest::Kind::Document, true);
        ASSERT_TRUE(test::framesUntil(*program, [&] { return later->isDone(); }));
        for (const auto& r : {first, later}) {
            EXPECT_FALSE(r->succeeded());
            EXPECT_NE(r->error().find("libcurl could not be loaded"), std::string::npos) << r->error();
            EXPECT_NE(r->error().find(c.why), std::string::npos) << r->error();
        }
        // Two requests failed with this error, yet the line may appear in the log just once.
        EXPECT_EQ(Log::count("Web: " + first->error() + "; the game plays offline"), 1);
    }
}

TEST(WebLibrary, TheDefaultLibraryLoadsOnceAndServesFileAddresses) {
    test::TestProgram program;
    std::string why;
    const CurlApi* once = CurlLibrary::get(Settings::getString("curl-library"), why);
    ASSERT_NE(once, nullptr) << why;
    // Compares addresses: a second call has to return the table that is already loaded, not an
    // equal copy.
    EXPECT_EQ(CurlLibrary::get("libcurl.so.4", why), once) << "one load a process";
    auto r = WebClient::current().get(writeDocument(program), WebRequest::Kind::Document, true);
    ASSERT_TRUE(test::framesUntil(*program, [&] { return r->isDone(); }));
    EXPECT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->text(), "<GameData/>");
}

// A front end making its first frame holds the library's load back; its requests wait for it.
TEST(WebLibrary, RequestsMadeWhileLoadsWaitGoOutOnceTheGateOpens) {
    test::TestProgram program;
    // Closes the gate on construction; open() or the destructor lets go of it.
    LoadGate::Shut shut;
    EXPECT_FALSE(LoadGate::isOpen());
    auto r = WebClient::current().get(writeDocument(program), WebRequest::Kind::Document, true);
    // A fixed number of frames instead of framesUntil, because the request is expected to stay
    // unfinished.
    for (int i = 0; i < 20; ++i) program->frame(0.02f);
    EXPECT_FALSE(r->isDone()) << "the worker has not loaded libcurl yet";
    shut.open();
    EXPECT_TRUE(LoadGate::isOpen());
    ASSERT_TRUE(test::framesUntil(*program, [&] { return r->isDone(); }));
    EXPECT_TRUE(r->succeeded()) << r->error();
}

TEST(WebLibrary, AFrontEndThatStopsBeforeItsFirstFrameLeavesNoWorkerWaiting) {
    {
        // The inner Shut is destroyed without open() having been called, and that alone must
        // reopen the gate; otherwise the request below would wait until the time limit.
        test::TestProgram program;
        { LoadGate::Shut shut; } // never opened by hand
        EXPECT_TRUE(LoadGate::isOpen());
        auto r = WebClient::current().get(writeDocument(program), WebRequest::Kind::Document, true);
        ASSERT_TRUE(test::framesUntil(*program, [&] { return r->isDone(); }));
    }
    LoadGate::Shut a, b; // nested: open only when both are
    a.open();
    EXPECT_FALSE(LoadGate::isOpen());
    // Each Shut gives up its hold once. If calls were merely counted, two shuts and two calls of
    // a.open() would reach zero and open the gate while b still holds it.
    a.open(); // twice is once
    EXPECT_FALSE(LoadGate::isOpen());
    b.open();
    EXPECT_TRUE(LoadGate::isOpen());
}

} // namespace
