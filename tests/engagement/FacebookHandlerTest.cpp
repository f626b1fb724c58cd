/*
 * Checks the social network's start, login, logout and sharing on a game launched offline to its
 * menu through EngagementLaunch. Settings choose how the sandboxed login ends, and the log, the
 * list of opened browser pages and the coin balance show the results.
 */
#include "ads/engagement/FacebookHandler.h"

#include <gtest/gtest.h>

#include "EngagementLaunch.h"
#include "ads/core/AdManager.h"
#include "game/session/StoreManager.h"
#include "platform/core/Log.h"
#include "platform/services/AppLifecycle.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/services/SystemBrowser.h"
#include "platform/services/WebSocialNetwork.h"

using namespace mk;

namespace {

TEST(FacebookHandler, StartsTheNetworkLogsInAndOutAndSharesTheGamesLink) {
    test::EngagementLaunch launch;
    launch.start();
    ASSERT_TRUE(launch.toMenu());
    // Casting to a reference throws if another service is in place, which fails the test here
    // instead of later.
    auto& social = dynamic_cast<WebSocialNetwork&>(Services::social());
    EXPECT_TRUE(social.isInitialized());
    EXPECT_EQ(social.activations(), 1) << "activated once it started";
    AppLifecycle::current().post(AppLifecycle::Event::Minimised);
    AppLifecycle::current().post(AppLifecycle::Event::Restored);
    launch.run(0.1f);
    EXPECT_EQ(social.activations(), 2) << "and again when the game comes back from its pause";

    FacebookHandler& fb = *FacebookHandler::instance;
    // The setting is read at the login, so changing it between calls gives first a cancelled and
    // then a successful one.
    Settings::set("social-login", "cancel");
    fb.FBLogIn();
    EXPECT_TRUE(Log::contains("User cancelled login"));
    Settings::set("social-login", "succeed");
    fb.FBLogIn();
    EXPECT_TRUE(social.isLoggedIn());
    EXPECT_TRUE(Log::contains("------ FB login successfull"));
    EXPECT_TRUE(Log::contains("public_profile"));
    EXPECT_TRUE(Log::contains("email"));
    fb.FBLogIn(); // logged in already: it logs out
    EXPECT_FALSE(social.isLoggedIn());

    Settings::set("social-share-page", "https://social.example/share?u=");
    AdManager::instance->ShareUrl = "https://marksman.example/get";
    fb.FBShare();
    // The link is escaped as a query value: the colon becomes %3A while the slashes stay as they
    // are.
    EXPECT_EQ(SystemBrowser::opened().back(),
              "https://social.example/share?u=https%3A//marksman.example/get");
    EXPECT_TRUE(Log::contains("Share succeeded"));
}

TEST(FacebookHandler, AShareThatDoesNotGoOutEarnsNoCoins) {
    test::EngagementLaunch launch;
    launch.start();
    ASSERT_TRUE(launch.toMenu());
    AdManager& ad = *AdManager::instance;
    // Counted beforehand, so the check below sees only pages opened by this share.
    const std::size_t opened = SystemBrowser::opened().size();
    const int coins = StoreManager::GET_COINS();
    ad.ShareUrl = "file:///etc/passwd";
    ad.FacebookShare(200);
    // Share coins arrive after a delay. Checking at once would find no coins for a good link
    // either, so both shares get the same wait.
    launch.run(2.5f);
    EXPECT_EQ(SystemBrowser::opened().size(), opened);
    EXPECT_EQ(StoreManager::GET_COINS(), coins);
    ad.ShareUrl = "https://marksman.example/get";
    ad.FacebookShare(200);
    launch.run(2.5f);
    EXPECT_EQ(StoreManager::GET_COINS(), coins + 200);
}

} // namespace
