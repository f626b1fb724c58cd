#include <gtest/gtest.h>

#include "EngagementLaunch.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Settings.h"

using namespace mk;

namespace {

// The web library is opened where first needed; a machine without it gets the offline game.
TEST(OfflineLaunch, WithoutTheWebLibraryTheFirstLaunchReachesTheMenuAndKeepsItsSeries) {
    test::EngagementLaunch launch;
    launch.beforeBoot = [] {
        Settings::set("network", "online"); // the ad framework asks for its documents
        Settings::set("curl-library", "libcurl-missing.so.4");
    };
    launch.start();
    ASSERT_TRUE(launch.toMenu()) << "the welcome page answered, the menu comes";
    EXPECT_EQ(launch.program->scenes().activeName(), "UI");
    ASSERT_NE(launch.notifications, nullptr);
    EXPECT_EQ(launch.notifications->scheduled.size(), 14u);
    EXPECT_EQ(Prefs::getInt("Stopnotification"), 1);
    EXPECT_EQ(Prefs::getString("IsGotWelcomeGift"), "true");
    EXPECT_TRUE(Log::containsFragment("libcurl could not be loaded (libcurl-missing.so.4"));
    EXPECT_TRUE(Log::containsFragment("; the game plays offline"));
    launch.run(2);
    EXPECT_EQ(launch.program->scenes().activeName(), "UI") << "nothing waits on an answer that cannot come";
}

} // namespace
