/*
 * Checks the settings lookup, the opening of links and the analytics file by what comes out of
 * them: returned values, log lines and files in the data folder. Each test has a TestProgram of
 * its own, and restart() stands for the next launch. Order matters: settings.ini is written before
 * the lookups or the restart meant to see it, and the analytics sink is initialised again after a
 * restart.
 */
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/Settings.h"
#include "platform/services/SystemBrowser.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// Each key stops at a different source: share-url is in the file, the environment and
// Settings::set, category in the first two, bundle-id in the file alone and network in none of
// them.
TEST(Settings, TheCommandLineBeatsTheEnvironmentWhichBeatsTheFileWhichBeatsTheDefault) {
    test::TestProgram program;
    std::ofstream(program.dataDir() / "settings.ini") << "# a player's own choices\n"
                                                         "bundle-id = com.from.file\n"
                                                         "category=Racing\n"
                                                         "not a setting line\n"
                                                         "share-url = https://file.example/share\n";
    ::setenv("MK_CATEGORY", "Casual", 1);
    ::setenv("MK_SHARE_URL", "https://env.example/share", 1);
    // Settings::set stands for the command line here.
    Settings::set("share-url", "https://cli.example/share");
    EXPECT_EQ(Settings::getString("share-url"), "https://cli.example/share");
    EXPECT_EQ(Settings::getString("category"), "Casual");
    EXPECT_EQ(Settings::getString("bundle-id"), "com.from.file");
    EXPECT_EQ(Settings::getString("network"), "auto") << "the default";
    EXPECT_FALSE(Settings::get("no-such-key"));
    EXPECT_TRUE(Log::contains("settings.ini line 4: no '=', ignored"));
    ::unsetenv("MK_CATEGORY");
    ::unsetenv("MK_SHARE_URL");
    // The name is put in capitals, dashes become underscores and MK_ goes in front, as with
    // MK_CATEGORY above.
    EXPECT_EQ(Settings::environmentName("config-host"), "MK_CONFIG_HOST");
}

TEST(Settings, AFrontEndDefaultGivesWayToThePlayersFile) {
    test::TestProgram program;
    Settings::setDefault("browser", "system");
    EXPECT_EQ(Settings::getString("browser"), "system");
    std::ofstream(program.dataDir() / "settings.ini") << "browser = none\n";
    program.restart(); // the file is read at the next start
    // Given again after the restart, so the file's "none" is shown to win even over a default set
    // later.
    Settings::setDefault("browser", "system");
    EXPECT_EQ(Settings::getString("browser"), "none");
}

TEST(Settings, ANumberThatIsNotOneFallsBackWithALogLine) {
    test::TestProgram program;
    // The fallback is the caller's own second argument, 15. With "2.5" the fraction has to
    // survive, so the value cannot pass through an integer.
    Settings::set("net-stall-timeout", "soon");
    EXPECT_EQ(Settings::getNumber("net-stall-timeout", 15), 15);
    EXPECT_TRUE(Log::containsFragment("Setting net-stall-timeout is not a number: 'soon'"));
    Settings::set("net-stall-timeout", "2.5");
    EXPECT_EQ(Settings::getNumber("net-stall-timeout", 15), 2.5);
}

TEST(SystemBrowser, OnlyWebAndStorePagesAreOpened) {
    test::TestProgram program;
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched without regard to case, but must be followed by a host, and a space
    // spoils the address. A market link has to be the details page with a non-empty id and nothing
    // after it: an extra parameter or a slash in the id gets it refused.
    const Case cases[] = {
        {"https://marksman.example/privacy", true},
        {"http://marksman.example/", true},
        {"HTTPS://marksman.example/", true},
        {"market://details?id=com.game.a", true},
        {"market://search?q=x", false},
        {"market://details?id=", false},
        {"market://details?id=com.game.a&referrer=x", false},
        {"market://details?id=com/../x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://a.example/ two", false},
        {"intent://x#Intent;end", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemBrowser::open(c.url), c.opened) << c.url;
    }
    // Only the first four rows are accepted, so a refused link leaves no entry in the list.
    EXPECT_EQ(SystemBrowser::opened().size(), 4u);
    EXPECT_TRUE(Log::contains(
        "Refused to open a link that is not http, https or a store page: 'javascript:alert(1)'"));
}

TEST(SystemBrowser, AStoreLinkOpensTheStoresWebPageOfTheGame) {
    test::TestProgram program;
    EXPECT_EQ(SystemBrowser::webAddress("market://details?id=com.game.a"),
              "https://marksman.example/store/details?id=com.game.a");
    EXPECT_EQ(SystemBrowser::webAddress("https://marksman.example/x"), "https://marksman.example/x");
    EXPECT_TRUE(SystemBrowser::open("market://details?id=com.game.a"));
    // open() returned true although no browser was started: under this setting the link is
    // recorded and logged in its web form.
    EXPECT_TRUE(Log::contains("Link (not opened: setting browser is not system): "
                              "https://marksman.example/store/details?id=com.game.a"));
    // a store page set to something else than a web address opens nothing
    Settings::set("store-page", "file:///tmp/");
    EXPECT_FALSE(SystemBrowser::open("market://details?id=com.game.b"));
    // Still the one entry from com.game.a; the refused link was not added.
    EXPECT_EQ(SystemBrowser::opened().size(), 1u);
}

TEST(AnalyticsSink, EventsAreJsonLinesOnceTheServiceIsReady) {
    test::TestProgram program;
    EXPECT_FALSE(AnalyticsSink::isReady());
    // An event sent before initialise() is dropped, not kept for later, which is why the file ends
    // with three lines and not four.
    EXPECT_FALSE(AnalyticsSink::logEvent("level_start", {{"level_name", "Level1"}}));
    AnalyticsSink::initialise();
    ASSERT_TRUE(AnalyticsSink::isReady());
    // The value holds quotes and a line break. Both must be escaped in the file, because the loop
    // below parses each line as one whole JSON object.
    EXPECT_TRUE(AnalyticsSink::logEvent("level_start", {{"level_name", "Level \"2\"\n"}}));
    EXPECT_TRUE(AnalyticsSink::logEvent("level_start", {{"content_type", "Level Fail"}}));
    program.restart(); // a new launch appends
    AnalyticsSink::initialise();
    EXPECT_TRUE(AnalyticsSink::logEvent("level_start", {{"level_name", "Level3"}}));
    std::ifstream in(program.dataDir() / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["params"]["level_name"], "Level \"2\"\n") << "outside text stays inside its string";
    EXPECT_EQ(lines[1]["params"]["content_type"], "Level Fail");
    EXPECT_EQ(lines[2]["params"]["level_name"], "Level3");
}

} // namespace
