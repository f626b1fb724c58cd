/*
 * Checks a series of delayed reminder notifications from the component that schedules it up to the
 * reward page a reminder opens. The fixture tests put a recording sandbox into Services, activate
 * a Notifynow and compare the recorded requests with kHours. The launch tests boot the whole game
 * through EngagementLaunch, with the desktop service writing its commands to a log or with a given
 * launch reason. Progress lives in two preferences, the next position and a stop flag, which
 * outlast a restart. The notification service must be installed before the component is activated,
 * because activation already schedules.
 */
#include "ads/engagement/Notifynow.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "EngagementLaunch.h"
#include "ads/engagement/NotificationRewardHandler.h"
#include "game/session/StoreManager.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Transform.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/OverlayService.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "support/CommandRecorder.h"
#include "support/PrefsOnDisk.h"

using namespace mk;

namespace {

// Delay in hours for each position of the series: days 1, 3 and 7, then every second day up to day
// 29 (696 / 24). Its 14 entries cap the series however many texts there are.
const std::vector<int> kHours{24, 72, 168, 216, 264, 312, 360, 408, 456, 504, 552, 600, 648, 696};

// A Notifynow with `texts` on a fresh object, created as a start of the program creates it.
Notifynow* startNotifynow(World& w, std::size_t texts) {
    // The object stays inactive while the component is added and its texts are filled in, so that
    // activation finds the list complete. No frame is run afterwards: the tests read the requests
    // as soon as this returns.
    GameObject* go = w.create("Notify");
    go->setActive(false);
    auto* n = go->addComponent<Notifynow>();
    for (std::size_t i = 0; i < texts; ++i) n->Allnotificaiontexts.push_back("text " + std::to_string(i));
    go->setActive(true);
    return n;
}

class NotifynowTest : public ::testing::Test {
protected:
    // Each start of the program gets a sandbox of its own; the preference store carries over.
    SandboxNotifications& start(std::size_t texts) {
        // The first call uses the program as the fixture built it, and later calls restart it. A
        // test that wants its first start() to restart as well sets started_ beforehand.
        if (started_) program.restart();
        started_ = true;
        auto sandbox = std::make_unique<SandboxNotifications>();
        // The reference is taken before the move, since the unique_ptr is empty afterwards and
        // Services owns the sandbox. Installing it comes before startNotifynow, or the requests
        // would go to another service.
        SandboxNotifications& s = *sandbox;
        Services::use(std::move(sandbox));
        startNotifynow(program.world(), texts);
        return s;
    }
    test::TestProgram program;
    bool started_ = false;
};

TEST_F(NotifynowTest, TheSeriesIsScheduledOnceAtTheFirstStartWithItsHoursAndKinds) {
    struct Case {
        std::size_t texts;
        std::size_t scheduled;
        bool stopped;
    };
    // more texts than delays: the positions past the delays are never scheduled, nor is the stop set
    for (const Case c : {Case{14, 14, true}, Case{3, 3, true}, Case{16, 14, false}}) {
        // Each case needs an empty preference store to count as a first start. Because started_ is
        // then true, start() restarts once more, and the component comes up in a program that has
        // seen only the wiped store.
        program.restart();
        Prefs::deleteAll();
        started_ = true;
        SandboxNotifications& first = start(c.texts);
        ASSERT_EQ(first.scheduled.size(), c.scheduled) << c.texts << " texts";
        EXPECT_EQ(first.cancels, 1);
        for (std::size_t p = 0; p < c.scheduled; ++p) {
            const NotificationRequest& r = first.scheduled[p];
            EXPECT_EQ(r.delayHours, kHours[p]) << p;
            // Positions 0 and 1, the reminders after 24 and 72 hours, carry the reward kind, and
            // the later ones are general.
            EXPECT_EQ(r.data, p <= 1 ? "Reward" : "General") << p;
            // The message is the text with a space in front: "text 0" is sent as " text 0".
            EXPECT_EQ(r.message, " text " + std::to_string(p));
            EXPECT_EQ(r.title, "Marksman") << "the product name, not the placeholder";
            EXPECT_GE(r.id, 0);
        }
        // The stored index is the number scheduled, thus also the next position. With 16 texts it
        // halts at 14, short of the text count, and the stop flag stays 0.
        EXPECT_EQ(Prefs::getInt("Notificationtimerindex"), static_cast<int>(c.scheduled));
        EXPECT_EQ(Prefs::getInt("Stopnotification"), c.stopped ? 1 : 0);

        // The preferences are kept this time, so this start sees the index and flag the first one
        // left.
        SandboxNotifications& second = start(c.texts);
        EXPECT_TRUE(second.scheduled.empty()) << c.texts << " texts";
        EXPECT_EQ(second.cancels, c.stopped ? 0 : 1) << "an unfinished series is cancelled at every start";
    }
}

TEST_F(NotifynowTest, AStartThatEndedMidSeriesIsFinishedFromTheStoredPosition) {
    // Index 9 means positions 0 to 8 are done. Positions 9 to 13 remain, which makes five
    // requests, the first after kHours[9] = 504 hours.
    Prefs::setInt("Notificationtimerindex", 9);
    SandboxNotifications& s = start(14);
    EXPECT_EQ(s.cancels, 1);
    ASSERT_EQ(s.scheduled.size(), 5u);
    EXPECT_EQ(s.scheduled.front().delayHours, 504);
    EXPECT_EQ(s.scheduled.front().data, "General");
    EXPECT_EQ(Prefs::getInt("Stopnotification"), 1);
}

// What the disk holds of the series as each notification is scheduled, read behind the store's back.
class DiskWatch : public SandboxNotifications {
public:
    explicit DiskWatch(std::filesystem::path file) : file_(std::move(file)) {}
    void schedule(const NotificationRequest& request) override {
        // The base class records the request as usual. The disk is then read within the same call,
        // giving one sample per notification, taken before the component goes on to the next.
        SandboxNotifications::schedule(request);
        keysOnDisk.push_back(seriesKeysOnDisk(file_));
    }
    // Counts how many of the two series keys have a row in the file, so the result runs from 0 to
    // 2. It is static so that the test can take one more sample after the series is finished.
    static int seriesKeysOnDisk(const std::filesystem::path& file) {
        return test::rowsOnDisk(file, "key IN ('Notificationtimerindex', 'Stopnotification')");
    }
    std::vector<int> keysOnDisk;

private:
    std::filesystem::path file_;
};

// A start killed while it schedules keeps none of the series, so the next schedules it whole again.
TEST_F(NotifynowTest, TheSeriesReachesTheDiskInOneWriteOnceItIsAllScheduled) {
    const std::filesystem::path file = program->prefs().path();
    auto watch = std::make_unique<DiskWatch>(file);
    DiskWatch& w = *watch;
    Services::use(std::move(watch));
    started_ = true;
    // Called directly instead of through start(), which would replace the watch with a plain
    // sandbox.
    startNotifynow(program.world(), 14);
    ASSERT_EQ(w.keysOnDisk.size(), 14u);
    EXPECT_EQ(w.keysOnDisk, std::vector<int>(14, 0)) << "nothing of it on disk while it is scheduled";
    // Both rows are there as soon as activation returns, with no frame or restart in between. The
    // samples above were all 0, so index and stop flag arrive together after the last request.
    EXPECT_EQ(DiskWatch::seriesKeysOnDisk(file), 2);
    EXPECT_EQ(Prefs::getInt("Notificationtimerindex"), 14);
}

TEST_F(NotifynowTest, OneRequestCarriesWhatTheDeviceIsAskedFor) {
    SandboxNotifications& s = start(1);
    ASSERT_EQ(s.scheduled.size(), 1u);
    const NotificationRequest& r = s.scheduled[0];
    EXPECT_EQ(r.ticker, "Ticker");
    EXPECT_TRUE(r.sound);
    EXPECT_EQ(r.vibrationMs, (std::vector<int>(6, 500)));
    EXPECT_TRUE(r.light);
    EXPECT_EQ(r.lightOnMs, 1000);
    EXPECT_EQ(r.lightOffMs, 1000);
    EXPECT_EQ(r.largeIcon, "app_icon");
    EXPECT_FALSE(r.exact);
    EXPECT_EQ(r.importance, 4);
}

// The shipped first scene through the desktop service: 14 timers handed to the service manager.
TEST(NotificationLaunch, TheShippedSeriesReachesTheServiceManagerOnceWithItsHours) {
    test::EngagementLaunch launch;
    // The log is shared because the recorder itself moves into the service, while the test goes on
    // reading what it ran.
    auto commands = std::make_shared<test::CommandRecorder::Log>();
    launch.beforeBoot = [&] {
        Settings::set("notifications", "system");
        Services::use(std::unique_ptr<LocalNotifications>(
            new DesktopNotifications(std::make_unique<test::CommandRecorder>(commands))));
    };
    launch.start();
    ASSERT_EQ(commands->ran.size(), 14u);
    for (std::size_t p = 0; p < 14; ++p) {
        const auto& argv = commands->ran[p];
        // The delay is passed in seconds: 24 hours give 86400s. One second less, 86399s, is
        // accepted too, so a second ticking over during scheduling does not fail the test.
        const std::string wanted = "--on-active=" + std::to_string(kHours[p] * 3600) + "s";
        const std::string close = "--on-active=" + std::to_string(kHours[p] * 3600 - 1) + "s";
        EXPECT_TRUE(std::find(argv.begin(), argv.end(), wanted) != argv.end() ||
                    std::find(argv.begin(), argv.end(), close) != argv.end())
            << p;
    }
    // Positions 1 and 2 lie on either side of the change from reward to general, so they show that
    // the kind survives in the pending list.
    const auto kept = DesktopNotifications::pending();
    ASSERT_EQ(kept.size(), 14u);
    EXPECT_EQ(kept[1].data, "Reward");
    EXPECT_EQ(kept[2].data, "General");

    launch.start();
    EXPECT_EQ(commands->ran.size(), 14u) << "the second start neither schedules nor cancels";
}

TEST(NotificationLaunch, AReminderLaunchOpensTheRewardPageAfterTwoSecondsAndPaysOnce) {
    test::EngagementLaunch launch;
    // the reminders come after a first start, where the welcome page was answered
    launch.beforeBoot = [] { Prefs::setString("IsGotWelcomeGift", "true"); };
    launch.start("Reward");
    // The balance is read after the launch and before the page opens, so only claims count towards
    // the differences below.
    const int before = StoreManager::GET_COINS();
    EXPECT_TRUE(Log::contains("-------- Show Reward Popup"));
    // 1.9 s and then 0.2 s more bracket the two-second delay: the page exists but is closed at 1.9
    // s and is open at 2.1 s.
    launch.run(1.9f);
    NotificationRewardHandler* page = NotificationRewardHandler::Instance.get();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_FALSE(OverlayService::current().anyOpen());
    launch.run(0.2f);
    ASSERT_TRUE(page->gameObject()->activeInHierarchy());
    EXPECT_TRUE(OverlayService::current().anyOpen()) << "the page stills the game as an overlay";
    EXPECT_EQ(Time::timeScale(), 0);
    launch.run(1);
    EXPECT_EQ(page->ClaimBtn->transform()->localScale().x, 1) << "its tweens run on unscaled time";

    Button* claim = page->ClaimBtn->getComponent<Button>();
    claim->click();
    claim->click(); // a second tap while it shrinks away
    // The third claim bypasses the button and calls the handler directly. The balance still rises
    // by 1000 only, so the single payment does not depend on the button refusing clicks.
    page->ClaimBtnClick();
    EXPECT_EQ(StoreManager::GET_COINS(), before + 1000);
    launch.run(1);
    page->ContinueBtn->getComponent<Button>()->click();
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_FALSE(OverlayService::current().anyOpen());
    EXPECT_EQ(Time::timeScale(), 1);

    launch.start("Reward"); // every launch from a reward reminder pays again
    launch.run(2.5f);
    // The instance is fetched anew because the page pointer above belongs to the previous launch.
    // Coins carry over, so two paid launches make before + 2000.
    NotificationRewardHandler::Instance->ClaimBtnClick();
    EXPECT_EQ(StoreManager::GET_COINS(), before + 2000);
}

TEST(NotificationLaunch, OtherLaunchesOpenNoRewardPage) {
    // One launch comes from a general notification and one from no notification at all. Running 3
    // s goes past the two-second delay, so a page that was merely late would be caught. The log
    // line is expected only for the first.
    for (const auto& from : {std::optional<std::string>("General"), std::optional<std::string>()}) {
        test::EngagementLaunch launch;
        launch.start(from);
        launch.run(3);
        ASSERT_NE(NotificationRewardHandler::Instance.get(), nullptr);
        EXPECT_FALSE(NotificationRewardHandler::Instance->gameObject()->activeSelf());
        EXPECT_EQ(Log::contains("------ No Reward For this Notification"), from.has_value());
    }
}

} // namespace
