/*
 * Checks log-in, whose outcome is chosen by a setting, and sharing, which opens a web page built
 * from the link. Results arrive through callbacks, and the tests read them straight after the
 * call, so logIn() and shareLink() must have called back before they return.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/SystemBrowser.h"
#include "platform/services/WebSocialNetwork.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

TEST(WebSocialNetwork, LogInEndsAsTheSettingSays) {
    test::TestProgram program;
    struct Case {
        const char* setting;
        bool loggedIn;
        bool cancelled;
    };
    for (const Case c :
         {Case{"succeed", true, false}, Case{"fail", false, false}, Case{"cancel", false, true}}) {
        Settings::set("social-login", c.setting);
        WebSocialNetwork s;
        SocialNetwork::LogIn got;
        s.logIn({"public_profile", "email"}, [&](const SocialNetwork::LogIn& r) { got = r; });
        EXPECT_EQ(s.isLoggedIn(), c.loggedIn) << c.setting;
        EXPECT_EQ(got.cancelled, c.cancelled) << c.setting;
        // Success grants both permissions asked for; the other outcomes grant none.
        EXPECT_EQ(got.granted.size(), c.loggedIn ? 2u : 0u) << c.setting;
        // Cancelling is not an error, so only "fail" brings an error text.
        EXPECT_EQ(got.error.empty(), c.loggedIn || c.cancelled) << c.setting;
        s.logOut();
        EXPECT_FALSE(s.isLoggedIn());
    }
}

TEST(WebSocialNetwork, SharingOpensTheSharePageOfTheLinkAndOnlyForWebAddresses) {
    test::TestProgram program;
    Settings::set("social-share-page", "https://social.example/share?u=");
    struct Case {
        const char* link;
        const char* page;
    };
    // The link is percent-encoded except for its slashes. Without that, the & in "x=1&y=2" would
    // end the u parameter and y=2 would be lost from the shared link.
    const Case cases[] = {
        {"https://marksman.example/get?x=1&y=2",
         "https://social.example/share?u=https%3A//marksman.example/get%3Fx%3D1%26y%3D2"},
        {"HTTP://marksman.example/", "https://social.example/share?u=HTTP%3A//marksman.example/"},
        {"market://details?id=com.marksman", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    WebSocialNetwork s;
    std::size_t opened = 0;
    for (const Case& c : cases) {
        // Starts non-empty, so a callback that never ran fails the rows that expect a page.
        std::string error = "not called";
        s.shareLink(c.link, [&](const std::string& e) { error = e; });
        EXPECT_EQ(WebSocialNetwork::sharePage(c.link), c.page) << c.link;
        EXPECT_EQ(error.empty(), *c.page != 0) << c.link;
        if (*c.page) {
            // Each accepted link must add exactly one page.
            ASSERT_EQ(SystemBrowser::opened().size(), ++opened);
            EXPECT_EQ(SystemBrowser::opened().back(), c.page);
        }
    }
    EXPECT_EQ(SystemBrowser::opened().size(), 2u);

    Settings::set("social-share-page", "ftp://social.example/share?u=");
    std::string error;
    s.shareLink("https://marksman.example/", [&](const std::string& e) { error = e; });
    EXPECT_FALSE(error.empty()) << "a share page that is not on the web is refused too";
}

} // namespace
