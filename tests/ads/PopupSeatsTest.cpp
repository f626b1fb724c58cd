/*
 * Checks the seat that stands between the game's flow and a popup which may or may not be there:
 * opening it takes a callback that must run once, whether the seat is empty, the popup closes
 * itself or the game closes it. A fake popup fills the seat, first on its own and then inside the
 * running game as the rating popup and the welcome page.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "AdsLaunch.h"
#include "ads/core/PopupSeat.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

using namespace mk;
using test::AdsLaunch;

namespace {

// What an engagement popup does with its seat: shows, and calls back when closed.
struct FakePopup {
    bool up = false;
    int opened = 0;
    PopupSeat::Closed closed;
    // The three functions hold this, so the popup must stay in place for as long as the seat may
    // call them.
    PopupSeat::Popup seat() {
        return {.open = [this](PopupSeat::Closed c) { ++opened, up = true, closed = std::move(c); },
                .close = [this] { Close(); },
                .active = [this] { return up; }};
    }
    // up drops first, so the callback already meets a closed popup. The callback is kept and a
    // second Close() calls it again, which lets the tests check that the seat passes just one
    // release on.
    void Close() { // its own close button
        up = false;
        if (closed) closed();
    }
};

TEST(PopupSeat, EmptyItReleasesItsCallerAtOnceFilledWhenThePopupClosesAndAlwaysOnce) {
    test::TestProgram program;
    PopupSeat seat("The test popup");
    int released = 0;
    seat.open([&] { ++released; });
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(seat.active());
    EXPECT_TRUE(Log::contains("The test popup is not in this build; skipped"));

    FakePopup popup;
    seat.fill(popup.seat());
    seat.open([&] { ++released; });
    EXPECT_TRUE(seat.active());
    EXPECT_EQ(released, 1) << "held while the popup is up";
    seat.close();  // from outside, through its own close
    popup.Close(); // and then its button
    EXPECT_EQ(released, 2);
    seat.close(); // not up: nothing
    EXPECT_EQ(popup.opened, 1);
}

struct Seats : ::testing::Test {
    AdsLaunch launch;
    test::XmlDoc common = test::fullCommonDocument(launch.host);
    FakePopup popup;
    void SetUp() override { launch.quietAds(common); }
};

TEST_F(Seats, TheRatingPopupHoldsTheLevelFlowUntilItOrCloseAllClosesIt) {
    launch.serveCommon(common);
    launch.start();
    ASSERT_TRUE(launch.documentsRead());
    ASSERT_TRUE(launch.toMenu());
    launch.ad().RatePopup.fill(popup.seat());
    Prefs::setString("IsRated", "false");
    int runs = 0;
    launch.ad().ShowRatePopWithCallback(7, [&] { ++runs; });
    launch.run(3);
    EXPECT_EQ(popup.opened, 1);
    EXPECT_EQ(runs, 0) << "the outcome flow waits on the popup";
    EXPECT_FALSE(Log::contains("The rating popup is not in this build; skipped"));
    // The call ends in the popup's own Close(), which releases the flow. The later popup.Close()
    // fires the callback again, and runs must stay at 1.
    launch.ad().CloseAllactivepopups();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(popup.up);
    popup.Close();
    EXPECT_EQ(runs, 1);
}

TEST_F(Seats, AMissingPieceIsLoggedAtInfoLevelSoAPlayersLogShowsIt) {
    launch.serveCommon(common);
    launch.start();
    ASSERT_TRUE(launch.toMenu());
    launch.ad().RatePopup.clear(); // a build without the rating popup
    launch.ad().ShowRatePopUp();
    const char* line = "The rating popup is not in this build; skipped";
    const auto& lines = Log::lines();
    const auto it =
        std::find_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == line; });
    // Stops the test here if the line is missing, since the next check reads through the iterator.
    ASSERT_NE(it, lines.end()) << line;
    EXPECT_EQ(it->level, LogLevel::Info) << line;
}

TEST_F(Seats, TheWelcomePageOpensInsteadOfTheMenuAndItsCloseGoesOnWithTheStart) {
    launch.serveCommon(common);
    launch.welcomeAccepted = false;
    launch.start();
    launch.ad().WelcomePage.fill(popup.seat()); // before the manager's first frame
    launch.run(5);
    EXPECT_EQ(popup.opened, 1);
    EXPECT_NE(launch.scene(), "UI") << "no menu while the welcome page is up";
    // claimed, not accepted: the start opens it again
    popup.Close();
    launch.run(0.1f);
    EXPECT_EQ(popup.opened, 2);
    Prefs::setString("IsGotWelcomeGift", "true"); // accepted
    popup.Close();
    launch.run(5);
    EXPECT_EQ(launch.scene(), "UI");
    EXPECT_EQ(popup.opened, 2);
}

} // namespace
