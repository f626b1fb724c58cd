/*
 * Drives the web view controller against a sandbox view that records the calls made to it and can
 * post messages as a page would. The fixture starts the game, puts the sandbox in place, and only
 * then waits for the documents and the menu, so the record begins with the preloads. The tests
 * compare recorded calls, the controller's two visibility flags, log lines and opened links,
 * running the program briefly after a post so that it can be acted on.
 */
#include "ads/promo/WebViewController.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "AdsLaunch.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/services/SandboxWebView.h"
#include "platform/services/SystemBrowser.h"
#include "platform/services/WebViewBridge.h"
#include "platform/storage/PreferenceStore.h"

using namespace mk;
using test::AdsLaunch;
using test::XmlDoc;

namespace {

// The sandbox page, telling the test when the bridge lets it go.
class EndingWebView : public SandboxWebView {
public:
    explicit EndingWebView(bool* ended) : ended_(ended) {}
    // Writes through a pointer the view does not own. The flag lives in the fixture, so it can
    // still be read once the view is gone.
    ~EndingWebView() override { *ended_ = true; }

private:
    bool* ended_;
};

// The game at its menu with the category document's pages, its web view the sandbox.
struct WebPages : ::testing::Test {
    AdsLaunch launch;
    XmlDoc common = test::fullCommonDocument(launch.host);
    // Not an owner: the bridge holds the view and may destroy it, after which this pointer must
    // not be used.
    SandboxWebView* pages = nullptr;
    bool ended = false;
    void SetUp() override {
        launch.quietAds(common);
        launch.serveCommon(common);
        launch.serveCategory(test::fullCategoryDocument(launch.host));
        launch.start();
        // in place before the documents are read: they preload the pages
        auto sandbox = std::make_unique<EndingWebView>(&ended);
        // Taken before the move, which leaves the unique_ptr empty.
        pages = sandbox.get();
        WebViewBridge::current().setBackend(std::move(sandbox));
        ASSERT_TRUE(launch.documentsRead());
        ASSERT_TRUE(launch.toMenu());
    }
    WebViewController& web() { return *WebViewController::instance.get(); }
    std::string lastCall() { return pages->calls().empty() ? std::string() : pages->calls().back(); }
};

TEST_F(WebPages, ReadingTheDocumentsPreloadsTheExitAndMoreGamesPages) {
    // Only the first two calls are compared, in order. SetUp() has waited for the documents, so
    // both preloads are recorded by now.
    const std::vector<std::string> preloads(pages->calls().begin(), pages->calls().begin() + 2);
    EXPECT_EQ(preloads, (std::vector<std::string>{"LoadDummyExitView https://more.example/exit",
                                                  "LoadDummyMoreGamesView https://more.example/games"}));
}

TEST_F(WebPages, TheBackKeyClosesTheWebPageOnScreenOrElseOpensTheExitPage) {
    enum class Step { Back, MoreGames, PageClosedItself };
    struct Case {
        Step step;
        const char* call; // the plug-in call it makes, if any
        bool webView, exitView;
    };
    const std::string exit = "showExitView https://more.example/exit com.marksman.sniper";
    const std::string more = "showMoreGamesView https://more.example/games com.marksman.sniper";
    // The steps share one controller, and each starts from the state the one before it left. Back
    // opens the exit page when nothing is up and hides whichever page is up. The last Back follows
    // a page that closed itself: it has to open the exit page again, which it would not do if the
    // flags still said a page was showing.
    const Case cases[] = {
        {Step::Back, exit.c_str(), false, true},      {Step::Back, "hideWebView", false, false},
        {Step::MoreGames, more.c_str(), true, false}, {Step::Back, "hideWebView", false, false},
        {Step::Back, exit.c_str(), false, true},      {Step::PageClosedItself, nullptr, false, false},
        {Step::Back, exit.c_str(), false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Counting from here shows that a step makes exactly one call, or none when the page
        // closed itself: the controller then clears its flags without sending hideWebView back.
        const std::size_t before = pages->calls().size();
        if (c.step == Step::Back) web().BackPressedAction();
        if (c.step == Step::MoreGames) web().ShowMoreGames();
        if (c.step == Step::PageClosedItself) {
            pages->post("unityhideWebView", "");
            launch.run(0.1f);
            EXPECT_TRUE(Log::contains("----------unityhidewebview---"));
        }
        if (c.call) {
            EXPECT_EQ(pages->calls().size(), before + 1) << "step " << n;
            EXPECT_EQ(lastCall(), c.call) << "step " << n;
        } else {
            EXPECT_EQ(pages->calls().size(), before) << "step " << n;
        }
        EXPECT_EQ(web().showWebView, c.webView) << "step " << n;
        EXPECT_EQ(web().showExitView, c.exitView) << "step " << n;
        ++n;
    }
}

TEST_F(WebPages, APagesOpenLinkOpensTheGamesStorePage) {
    pages->post("OpenLink", "com.game.a");
    pages->post("OpenLink", "com.game.a&referrer=x"); // not a package id: the bridge drops it
    launch.run(0.1f);
    EXPECT_TRUE(Log::contains("---------- OpenLink=com.game.a"));
    // Comparing the whole list also proves that the second post opened nothing.
    EXPECT_EQ(SystemBrowser::opened(), (std::vector<std::string>{"market://details?id=com.game.a"}));
    EXPECT_TRUE(Log::contains("Link (not opened: setting browser is not system): "
                              "https://marksman.example/store/details?id=com.game.a"));
}

TEST_F(WebPages, ToastsOfTheAdManagerGoThroughTheController) {
    launch.ad().ShowToast("Video not ready to display");
    EXPECT_TRUE(Log::contains("----------- callToShowToastMsg"));
    EXPECT_TRUE(Log::contains("Toast: Video not ready to display"));
}

TEST_F(WebPages, ExitAppSavesTheGameEndsTheWebViewAndQuits) {
    Prefs::setInt("LastShownMGIndex", 2);
    web().BackPressedAction();
    pages->post("ExitApp", "");
    launch.run(0.1f);
    EXPECT_TRUE(Log::contains("----------ExitApp---"));
    EXPECT_TRUE(launch.program->quitRequested());
    EXPECT_TRUE(ended) << "the web view is ended with the program";
    // The view has been destroyed, so the pointer is cleared before anything can call through it.
    pages = nullptr;
    // nothing brings it back in the frames before the program ends
    web().BackPressedAction();
    EXPECT_FALSE(WebViewBridge::current().available());
    // A second store on the same file reads what was really written to disk, not what the running
    // game holds in memory.
    PreferenceStore onDisk(launch.program->options().dataDir / "prefs.sqlite");
    EXPECT_EQ(onDisk.getInt("LastShownMGIndex"), 2);
}

} // namespace
