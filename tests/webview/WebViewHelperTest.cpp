/*
 * Exercises the web view bridge from the game's side, first with a real helper process showing
 * pages from a loopback server, then without a fixture: with no helper, with no display and with a
 * sandbox backend. A test calls a static method on the bridge, steps game frames until a page's
 * messages have come through, and then checks what the receiver, the log, the browser list or the
 * disk saw. The bridge is reached through current(), so a test sets its helper path or backend
 * before its first call.
 */
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "ads/promo/WebViewController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/services/SandboxWebView.h"
#include "platform/services/Settings.h"
#include "platform/services/SystemBrowser.h"
#include "platform/services/Toasts.h"
#include "platform/services/WebViewBridge.h"
#include "platform/storage/PreferenceStore.h"
#include "support/LoopbackServer.h"
#include "support/TestProgram.h"

extern char** environ;

using namespace mk;

namespace {

// A display server of the test's own; none where Xvfb cannot start.
class OwnDisplay {
public:
    // Xvfb picks a free display number itself and writes it with a newline to the pipe, so
    // parallel runs need not agree on one. A failure at any step leaves display_ empty, which
    // SetUp takes as the sign to skip.
    OwnDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",    "-displayfd", fd.c_str(),    "-nolisten", "tcp",
                              "-screen", "0",          "1280x720x24", nullptr};
        // The child inherits the write end. The parent must close its own copy afterwards, or the
        // read below would not see end of file when Xvfb dies without writing.
        if (::posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // Reads a byte at a time: '9', '9', newline gives ":99". The ten seconds apply to each
        // wait for a byte, not to the whole number, and end of file also stops the loop.
        while (pid_ > 0 && ::poll(&p, 1, 10000) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number.push_back(c);
        }
        ::close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~OwnDisplay() {
        // The guard matters beyond tidiness: kill with -1 would signal every process this user may
        // signal. Waiting after the signal reaps the child, so no zombie stays behind.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Helper programs this test process started that are still there.
int helpersRunning() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // Entries that are not processes have no readable stat file here. They fail the extraction
        // below and are passed over, as is a process that ends during the walk.
        std::ifstream stat(entry.path() / "stat");
        std::string pid, comm, state;
        long parent = 0;
        if (!(stat >> pid >> comm >> state >> parent)) continue;
        // Linux cuts a command name to 15 characters, so marksman-webview would read as
        // (marksman-webvie); the shorter fragment still matches. A zombie has already exited and
        // does not count as running.
        n += parent == ::getpid() && comm.find("marksman-webvi") != std::string::npos && state != "Z";
    }
    return n;
}

// Name and argument pairs in the order of arrival, which the tests check by index.
struct Heard {
    std::vector<std::pair<std::string, std::string>> messages;
    bool has(const std::string& name) const {
        for (const auto& m : messages)
            if (m.first == name) return true;
        return false;
    }
};

// Returns quietly at the deadline, so callers must check the condition again afterwards. The game
// is told 1/60 s a frame whatever the real time; the sleep gives the helper process time to work.
void runUntil(test::TestProgram& program, const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        program->frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The order of the two posts is part of the test: OpenLink is expected at index 0 and ExitApp at
// index 1.
const char* kPostingPage = R"(<html><body>exit page<script>
  const bridge = window.webkit.messageHandlers.marksman;
  bridge.postMessage({message: "OpenLink", argument: "com.example.next_game"});
  bridge.postMessage({message: "ExitApp", argument: "bye"});
</script></body></html>)";

// The valid message comes last on purpose. Once it is heard, the four before it have had their
// turn, so the test need not wait a fixed time to show that they were dropped.
const char* kHostilePage = R"(<html><body><script>
  const bridge = window.webkit.messageHandlers.marksman;
  bridge.postMessage({message: "OpenLink", argument: "x".repeat(5000)});
  bridge.postMessage(42);
  bridge.postMessage({message: "OpenLink", argument: "market://details?id=evil"});
  bridge.postMessage({message: "RunShell", argument: "rm"});
  bridge.postMessage({message: "unityhideWebView", argument: "done"});
</script></body></html>)";

class WebViewHelper : public ::testing::Test {
protected:
    // The environment is set before any bridge call because a child process takes its copy when it
    // starts. ASAN_OPTIONS is set without overwriting, so a value from the caller stays.
    void SetUp() override {
        if (display_.name().empty()) GTEST_SKIP() << "no display server could start here (Xvfb)";
        ::setenv("DISPLAY", display_.name().c_str(), 1);
        ::setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
        // A sanitized helper: GTK keeps what it made until the process ends, which is no leak of ours.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
        Settings::set("webview", MK_WEBVIEW_HELPER);
        server_.put("/exit.html", kPostingPage);
        server_.put("/hostile.html", kHostilePage);
        WebViewBridge::current().setReceiver(
            [this](const std::string& m, const std::string& a) { heard_.messages.emplace_back(m, a); });
    }
    // Declared first, so it is built before the program and destroyed after it; the display
    // outlives whatever the program shows on it.
    OwnDisplay display_;
    test::TestProgram program_;
    test::LoopbackServer server_;
    Heard heard_;
};

TEST_F(WebViewHelper, APageOnLoopbackPostsExitAppAndOpenLinkAndTheGameHearsBoth) {
    WebViewBridge::current().callStatic("showExitView",
                                        {server_.url() + "/exit.html", "com.marksman.sniper"});
    runUntil(
        program_, [&] { return heard_.has("ExitApp") && heard_.has("OpenLink"); }, 60);
    // Stops the test here when nothing came, since the next line indexes into the list.
    ASSERT_TRUE(heard_.has("OpenLink")) << "nothing heard from the page";
    EXPECT_EQ(heard_.messages[0], (std::pair<std::string, std::string>{"OpenLink", "com.example.next_game"}));
    EXPECT_EQ(heard_.messages[1], (std::pair<std::string, std::string>{"ExitApp", "bye"}));
    // The fixture's receiver just records, so hearing ExitApp does not by itself take the bridge
    // down.
    EXPECT_TRUE(WebViewBridge::current().available());
}

TEST_F(WebViewHelper, ExitAppOnTheExitPageSavesTheGameEndsTheHelperAndQuits) {
    GameObject* hub = program_.world().create("AdManager");
    auto* web = hub->addComponent<WebViewController>();
    program_->frame(1.0f / 60); // when first active it becomes the bridge object
    // Any recognisable value would do; it is looked for on disk after the quit.
    Prefs::setInt("LastShownMGIndex", 1);
    WebViewBridge::current().callStatic("showExitView",
                                        {server_.url() + "/exit.html", "com.marksman.sniper"});
    web->showExitView = true;
    runUntil(
        program_, [&] { return program_->quitRequested(); }, 60);
    ASSERT_TRUE(program_->quitRequested()) << "the page's ExitApp did not end the game";
    EXPECT_TRUE(Log::contains("----------ExitApp---"));
    EXPECT_EQ(SystemBrowser::opened(),
              (std::vector<std::string>{"market://details?id=com.example.next_game"}));
    EXPECT_FALSE(WebViewBridge::current().available());
    EXPECT_EQ(helpersRunning(), 0) << "the helper outlived the game";
    // A second store opened on the same file, so the value must have been written out and not
    // merely held in memory.
    PreferenceStore onDisk(program_->options().dataDir / "prefs.sqlite");
    EXPECT_EQ(onDisk.getInt("LastShownMGIndex"), 1);
}

TEST_F(WebViewHelper, OversizedAndMalformedMessagesAreIgnoredWithALogLine) {
    WebViewBridge::current().callStatic("showMoreGamesView",
                                        {server_.url() + "/hostile.html", "com.marksman.sniper"});
    runUntil(
        program_, [&] { return heard_.has("unityhideWebView"); }, 60);
    // One entry proves the four bad posts did not get through; the log lines below tell the
    // reasons apart.
    ASSERT_EQ(heard_.messages.size(), 1u) << "only the well-formed last one";
    EXPECT_EQ(heard_.messages[0].first, "unityhideWebView");
    EXPECT_TRUE(Log::containsFragment("over 256"));
    EXPECT_TRUE(Log::containsFragment("not an object"));
    EXPECT_TRUE(Log::containsFragment("OpenLink without a package id"));
    EXPECT_TRUE(Log::containsFragment("not a message of the bridge"));
}

TEST(WebViewBridge, WhereTheHelperCannotStartItSaysSoOnceAndIsUnavailable) {
    test::TestProgram program;
    Settings::set("webview", "/nonexistent/marksman-webview");
    WebViewBridge& bridge = WebViewBridge::current();
    // Two calls against a path that does not exist: the second must neither log the failure again
    // nor make the bridge available.
    bridge.callStatic("LoadDummyExitView", {"https://example.com/exit"});
    bridge.callStatic("showExitView", {"https://example.com/exit", "com.marksman.sniper"});
    program->frame(1.0f / 60);
    EXPECT_FALSE(bridge.available());
    std::size_t lines = 0;
    for (const LogLine& l : Log::lines()) lines += l.text.find("Web view: cannot run") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

TEST(WebViewBridge, WithNoDisplayTheHelperEndsAndTheBridgeSaysSo) {
    test::TestProgram program;
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // The helper is real this time but has no display to inherit. The fixture sets DISPLAY anew
    // for its own tests, so unsetting it here does not depend on test order.
    Settings::set("webview", MK_WEBVIEW_HELPER);
    WebViewBridge& bridge = WebViewBridge::current();
    bridge.callStatic("LoadDummyExitView", {"https://example.com/exit"});
    runUntil(
        program, [&] { return !bridge.available(); }, 20);
    EXPECT_FALSE(bridge.available());
    EXPECT_TRUE(Log::containsFragment("Web view: it did not start: no display to show pages on"));
}

TEST(WebViewBridge, PageCallsTakeOnlyWebAddressesAndSharesGoToTheBrowser) {
    test::TestProgram program;
    WebViewBridge& bridge = WebViewBridge::current();
    auto sandbox = std::make_unique<SandboxWebView>();
    // Taken before the move, because the bridge owns the backend afterwards. It is valid only
    // while the bridge keeps that backend.
    SandboxWebView* pages = sandbox.get();
    bridge.setBackend(std::move(sandbox));
    bridge.callStatic("LoadDummyExitView", {"https://maker.example/exit"});
    bridge.callStatic("LoadDummyMoreGamesView", {"file:///etc/passwd"});
    bridge.callStatic("showMoreGamesView", {"javascript:alert(1)", "com.marksman.sniper"});
    bridge.callStatic("hideWebView");
    bridge.callStatic("FBShare", {"https://maker.example/share"});
    bridge.callStatic("FBShare", {"market://details?id=x"});
    bridge.callStatic("shareIt", {"Sharing"}); // the share page of the settings
    bridge.callStatic("Nonsense");
    bridge.callStatic("ShowToastMessage", {"Not ready yet"});
    program->frame(1.0f / 60);
    EXPECT_EQ(Toasts::current().showing(), "Not ready yet") << "the window's toast";
    // The file: and javascript: pages are missing from the list, while hideWebView passes because
    // it carries no address.
    const std::vector<std::string> reached{"LoadDummyExitView https://maker.example/exit", "hideWebView"};
    EXPECT_EQ(pages->calls(), reached);
    const std::vector<std::string> browsed{"https://maker.example/share", Settings::getString("share-url")};
    EXPECT_EQ(SystemBrowser::opened(), browsed);
    EXPECT_TRUE(Log::containsFragment("no static method Nonsense"));

    // the messages a page sends reach the receiver on a frame, checked
    std::vector<std::string> heard;
    bridge.setReceiver([&](const std::string& m, const std::string& a) { heard.push_back(m + " " + a); });
    pages->post("OpenLink", "com.example.game_2");
    pages->post("OpenLink", "com.example/../x");
    pages->post("ExitApp", "");
    EXPECT_TRUE(heard.empty()) << "nothing before the frame";
    program->frame(1.0f / 60);
    // The id with slashes is dropped. ExitApp needs no argument, so its entry ends in the joining
    // space.
    EXPECT_EQ(heard, (std::vector<std::string>{"OpenLink com.example.game_2", "ExitApp "}));
}

} // namespace
