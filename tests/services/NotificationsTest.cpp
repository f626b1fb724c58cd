/*
 * Covers how reminders are scheduled: each is kept in the preferences and, when the
 * "notifications" setting is "system", also handed to systemd as a user timer that runs the
 * notifier later. A CommandRecorder takes the place of the real commands, so the tests read the
 * exact arguments from commands->ran and choose the exit status through commands->status. Pending
 * reminders are read back through static functions, which shows that they belong to the stored
 * schedule and not to one DesktopNotifications object.
 */
#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/Settings.h"
#include "support/CommandRecorder.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

NotificationRequest reminder(int id, double hours, const char* data) {
    NotificationRequest r;
    r.id = id;
    r.delayHours = hours;
    r.title = "Marksman";
    r.message = " Come back";
    r.data = data;
    return r;
}

bool has(const std::vector<std::string>& argv, const std::string& arg) {
    return std::find(argv.begin(), argv.end(), arg) != argv.end();
}

class DesktopNotificationsTest : public ::testing::Test {
protected:
    // The dollar sign in the path is there for the quoting check in the timer test.
    void SetUp() override { Settings::set("notifier", "/opt/mark$man/marksman-play"); }
    DesktopNotifications make() {
        // The recorder shares its log with the fixture, so a test can still read the commands
        // after ownership of the recorder has passed on.
        return DesktopNotifications(std::make_unique<test::CommandRecorder>(commands));
    }

    test::TestProgram program;
    std::shared_ptr<test::CommandRecorder::Log> commands = std::make_shared<test::CommandRecorder::Log>();
};

TEST_F(DesktopNotificationsTest, EachReminderIsKeptAndHandedToTheUsersServiceManagerAsATimer) {
    Settings::set("notifications", "system");
    DesktopNotifications n = make();
    // Taken before scheduling, so it is a lower bound for the due times checked further down.
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    n.schedule(reminder(11, 24, "Reward"));
    n.schedule(reminder(12, 72, "General"));

    ASSERT_EQ(commands->ran.size(), 2u);
    const auto& argv = commands->ran[0];
    EXPECT_EQ(std::vector<std::string>(argv.begin(), argv.begin() + 2),
              (std::vector<std::string>{"systemd-run", "--user"}));
    EXPECT_TRUE(has(argv, "--unit=marksman-notify-11"));
    // 24 hours are 86400 seconds. The delay may come out one second shorter if the clock ticks
    // between setting the due time and working out what is left of it.
    EXPECT_TRUE(has(argv, "--on-active=86400s") || has(argv, "--on-active=86399s"));
    EXPECT_TRUE(has(argv, "--property=KillMode=process")) << "the game its Play starts outlives the notifier";
    // What follows the "--" is the command the timer runs, so it is compared whole and in order,
    // while the options before it are just looked up.
    const auto dashes = std::find(argv.begin(), argv.end(), "--");
    ASSERT_NE(dashes, argv.end());
    // the manager reads "$NAME" as a variable: the dollar is doubled
    EXPECT_EQ(std::vector<std::string>(dashes + 1, argv.end()),
              (std::vector<std::string>{"/opt/mark$$man/marksman-play", "--notify", "11", "--data",
                                        program.dataDir().string()}));
    // 72 hours are 259200 seconds, with the same one-second allowance.
    EXPECT_TRUE(has(commands->ran[1], "--on-active=259200s") || has(commands->ran[1], "--on-active=259199s"));

    const auto kept = DesktopNotifications::pending();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].id, 11);
    EXPECT_EQ(kept[0].data, "Reward");
    EXPECT_EQ(kept[1].message, " Come back");
    EXPECT_GE(kept[1].due, before + 72 * 3600);
    // The five seconds allow for a slow machine between reading the clock and scheduling.
    EXPECT_LE(kept[1].due, before + 72 * 3600 + 5);

    program.restart(); // the schedule is the player's, not the run's
    // Found after a restart, so it was read from storage.
    EXPECT_EQ(DesktopNotifications::find(12)->data, "General");
}

TEST_F(DesktopNotificationsTest, CancelAllStopsEveryKeptTimerInOneCallAndForgetsThem) {
    Settings::set("notifications", "system");
    DesktopNotifications n = make();
    n.schedule(reminder(1, 24, "Reward"));
    n.schedule(reminder(2, 48, "General"));
    n.cancelAll();
    // Two timers started and one stop command make three; the stop names both units, so cancelling
    // does not cost one process per reminder.
    ASSERT_EQ(commands->ran.size(), 3u);
    EXPECT_EQ(commands->ran[2],
              (std::vector<std::string>{"systemctl", "--user", "--quiet", "stop", "marksman-notify-1.timer",
                                        "marksman-notify-2.timer"}));
    EXPECT_TRUE(DesktopNotifications::pending().empty());
    n.cancelAll();
    EXPECT_EQ(commands->ran.size(), 3u) << "nothing pending, nothing to stop";
}

TEST_F(DesktopNotificationsTest, WithNoServiceManagerTheScheduleIsKeptWithOneLogLine) {
    Settings::set("notifications", "system");
    // A nonzero status makes the first systemd-run count as failed. From then on this object keeps
    // reminders without running commands, for the cancel as well.
    commands->status = 1; // systemd-run --user: no user manager to talk to
    DesktopNotifications n = make();
    n.schedule(reminder(1, 24, "Reward"));
    n.schedule(reminder(2, 72, "Reward"));
    n.cancelAll();
    n.schedule(reminder(3, 168, "General"));
    EXPECT_EQ(commands->ran.size(), 1u) << "asked once; the run does not ask again";
    std::size_t lines = 0;
    for (const LogLine& l : Log::lines())
        lines += l.text.starts_with("Notifications will not be shown") ? 1 : 0;
    EXPECT_EQ(lines, 1u);
    ASSERT_EQ(DesktopNotifications::pending().size(), 1u);
    // Reminders 1 and 2 were still removed by cancelAll although no stop command was run, so the
    // third is the one left.
    EXPECT_EQ(DesktopNotifications::pending()[0].id, 3);
}

TEST_F(DesktopNotificationsTest, OffTheDesktopRemindersAreOnlyKept) {
    DesktopNotifications n = make(); // the setting's default: kept, never handed over
    n.schedule(reminder(5, 24, "Reward"));
    n.cancelAll();
    n.schedule(reminder(6, 24, "Reward"));
    // Neither scheduling nor cancelling runs a command in this mode; the cancel still clears
    // reminder 5, which leaves 6 pending.
    EXPECT_TRUE(commands->ran.empty());
    EXPECT_EQ(DesktopNotifications::pending().size(), 1u);
}

TEST_F(DesktopNotificationsTest, ADamagedScheduleReadsAsEmptyAndIsReplaced) {
    // The text is broken twice over: the list is not closed, and the id is a word where a number
    // belongs.
    Prefs::setString(DesktopNotifications::kScheduleKey, "[{\"id\":\"x\"}");
    EXPECT_TRUE(DesktopNotifications::pending().empty());
    EXPECT_TRUE(Log::containsFragment("The kept notification schedule is damaged"));
    DesktopNotifications n = make();
    n.schedule(reminder(9, 1, "General"));
    // The damaged text is not added to: the new schedule holds just reminder 9.
    EXPECT_EQ(DesktopNotifications::pending().size(), 1u);
}

TEST_F(DesktopNotificationsTest, ALaunchFromANotificationCarriesItsDataAndId) {
    DesktopNotifications n = make();
    // Without the setting there is no launch notification. The same object finds one below, so the
    // settings are read at the call and not at construction.
    EXPECT_FALSE(n.launchNotification());
    Settings::set("notification", "Reward");
    Settings::set("notification-id", "77");
    ASSERT_TRUE(n.launchNotification());
    EXPECT_EQ(n.launchNotification()->data, "Reward");
    // The setting is text and the id is a number, so "77" has to be converted on the way.
    EXPECT_EQ(n.launchNotification()->id, 77);
}

} // namespace
