/*
 * Runs DesktopNotifier against a private message bus and a scripted notification server, so that
 * no real desktop is involved. A reminder is first kept through DesktopNotifications, then shown
 * by its id; the server plays the part of a player who presses Play, closes the reminder or does
 * nothing, and a CommandRecorder notes what would have been started. The bus is shared by the
 * whole process, while servers come and go with the tests, so the bus's news has to be read
 * between starting or ending a server and relying on it.
 */
#include "platform/services/DesktopNotifier.h"

#include <chrono>
#include <cstdlib>
#include <glib.h>
#include <gtest/gtest.h>
#include <thread>

#include "PrivateBus.h"
#include "TestNotificationServer.h"
#include "platform/core/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/Settings.h"
#include "support/CommandRecorder.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// One bus for the whole process: the notification library keeps its session connection.
const std::string& busAddress() {
    // A function-local static starts the bus on first use, and the address goes into the
    // environment before this function first returns. SetUp calls it ahead of each test body, so
    // the library finds this bus when it connects.
    static test::PrivateBus bus;
    static const bool set = [] {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
        return true;
    }();
    (void)set;
    return bus.address();
}

// The notification library follows the service's owner through the bus's news, read on this
// thread's main context; a server started (or gone) since the last test is seen once it is read.
void readBusNews() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    while (std::chrono::steady_clock::now() < until) {
        // FALSE means do not block: the inner loop handles what has already arrived, and the short
        // sleep gives the bus time to deliver more until the 150 ms are over.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

class DesktopNotifierTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(busAddress().empty()) << "dbus-daemon did not start"; }
    // The test's server is a local of the test body and is gone by now, so the library learns of
    // that here and does not carry the old owner into the next test.
    void TearDown() override { readBusNews(); }

    // Keeps one reminder as the game does; the timer hand-off goes to a recorder.
    int keep(const std::string& message, const std::string& data) {
        Settings::set("notifier", "/opt/marksman/marksman-play");
        // This recorder has a log of its own, so the timer hand-off does not appear in started,
        // which the tests read for launches of the game. The object ends with this function; the
        // reminder stays and is found again by its id.
        DesktopNotifications kept(
            std::make_unique<test::CommandRecorder>(std::make_shared<test::CommandRecorder::Log>()));
        NotificationRequest r;
        r.id = 4242;
        r.delayHours = 24;
        r.title = "Marksman";
        r.message = message;
        r.data = data;
        kept.schedule(r);
        return r.id;
    }

    test::TestProgram program;
    std::shared_ptr<test::CommandRecorder::Log> started = std::make_shared<test::CommandRecorder::Log>();
};

TEST_F(DesktopNotifierTest, AKeptReminderIsShownAndItsPlayStartsTheGameWithItsData) {
    test::TestNotificationServer server(busAddress(), test::TestNotificationServer::Player::Plays);
    ASSERT_TRUE(server.ready());
    readBusNews();
    const int id = keep(" Your reward is waiting", "Reward");
    test::CommandRecorder runner(started);
    // The last argument is how long to wait for an answer. The server answers by itself, so the
    // wait is just an upper limit.
    EXPECT_EQ(DesktopNotifier::showKept(id, runner, 10), 0);

    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].app, "Marksman");
    EXPECT_EQ(calls[0].summary, "Marksman");
    EXPECT_EQ(calls[0].body, " Your reward is waiting");
    // Actions travel as pairs of key and label, so this is one button, not two.
    EXPECT_EQ(calls[0].actions, (std::vector<std::string>{"play", "Play"}));
    EXPECT_EQ(calls[0].timeout, 0) << "it stays until the player answers";
    ASSERT_EQ(started->started.size(), 1u);
    // The whole command is compared, order included: the program from the "notifier" setting, this
    // run's data folder, then the reminder's data and id, so that the game can tell which reminder
    // opened it.
    EXPECT_EQ(started->started[0],
              (std::vector<std::string>{"/opt/marksman/marksman-play", "--data", program.dataDir().string(),
                                        "--notification", "Reward", "--notification-id", "4242"}));
}

TEST_F(DesktopNotifierTest, AReminderThePlayerClosesStartsNothing) {
    test::TestNotificationServer server(busAddress(), test::TestNotificationServer::Player::Closes);
    ASSERT_TRUE(server.ready());
    readBusNews();
    // Built by hand and not kept anywhere: show works from the reminder it is given, while
    // showKept looks one up by id.
    const DesktopNotifications::Pending p{7, 0, "Marksman", " Come back", "General"};
    int plays = 0;
    EXPECT_EQ(DesktopNotifier::show(
                  "Marksman", p, "applications-games", [&] { ++plays; }, 10),
              DesktopNotifier::Outcome::Closed);
    // The reminder did reach the server, so the lack of a launch comes from the closing and not
    // from a failure to show it.
    EXPECT_EQ(server.calls().size(), 1u);
    EXPECT_EQ(plays, 0);
}

TEST_F(DesktopNotifierTest, AReminderNobodyAnswersEndsAtItsWait) {
    // This server takes the notification but gives no answer, so the wait has to end the call. It
    // is set to 1 to keep the test short.
    test::TestNotificationServer server(busAddress(), test::TestNotificationServer::Player::Waits);
    ASSERT_TRUE(server.ready());
    readBusNews();
    const DesktopNotifications::Pending p{8, 0, "Marksman", " Come back", "General"};
    EXPECT_EQ(DesktopNotifier::show(
                  "Marksman", p, "applications-games", [] {}, 1),
              DesktopNotifier::Outcome::TimedOut);
}

TEST_F(DesktopNotifierTest, WithNoNotificationServiceOneLineSaysSoAndNothingFails) {
    // No server is started here. The result is still 0: a desktop without a notification service
    // is an ordinary case, told in the log.
    const int id = keep(" Come back", "General");
    test::CommandRecorder runner(started);
    EXPECT_EQ(DesktopNotifier::showKept(id, runner, 10), 0);
    EXPECT_TRUE(Log::containsFragment("Notifications will not be shown: no notification service answered"));
    EXPECT_TRUE(started->started.empty());
}

TEST_F(DesktopNotifierTest, WithoutTheNotificationLibraryOneLineSaysSoAndNothingIsShownOrStarted) {
    // A working server is up on purpose, so the library is the one thing missing and the empty
    // call list means something.
    test::TestNotificationServer server(busAddress(), test::TestNotificationServer::Player::Plays);
    ASSERT_TRUE(server.ready());
    readBusNews();
    const int id = keep(" Come back", "Reward");
    // a library not there, and a path a settings file might point at
    for (const char* name : {"libnotify-missing.so.4", "/tmp/libnotify.so.4"}) {
        SCOPED_TRACE(name);
        Settings::set("notify-library", name);
        test::CommandRecorder runner(started);
        EXPECT_EQ(DesktopNotifier::showKept(id, runner, 10), 0);
        EXPECT_TRUE(Log::containsFragment(
            "Notifications will not be shown: the notification library could not be loaded ("));
        // The name ties the log line to this pass, since the general sentence is the same for both
        // libraries.
        EXPECT_TRUE(Log::containsFragment(name));
    }
    EXPECT_TRUE(server.calls().empty());
    EXPECT_TRUE(started->started.empty());
}

TEST_F(DesktopNotifierTest, AReminderNoLongerKeptIsNotShown) {
    test::TestNotificationServer server(busAddress(), test::TestNotificationServer::Player::Plays);
    test::CommandRecorder runner(started);
    // Nothing was kept under 99, and this is the case that returns 1; the missing service and the
    // missing library both return 0.
    EXPECT_EQ(DesktopNotifier::showKept(99, runner, 10), 1);
    EXPECT_TRUE(server.calls().empty());
    EXPECT_TRUE(started->started.empty());
}

} // namespace
