#include "ads/engagement/Notifynow.h"

#include "ads/engagement/NotificationRewardHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

namespace mk {

Ref<Notifynow> Notifynow::Instance;

MK_STATIC_RESET {
    Notifynow::Instance = nullptr;
}

MK_METHODS(Notifynow, MK_METHOD(Notifynow, OpenRewardPage))

namespace {

const char* const kIndexKey = "Notificationtimerindex";
const char* const kStopKey = "Stopnotification";

} // namespace

void Notifynow::onCreate() {
    Log::error("------ NotifyNow Awake 1111111");
    Instance = this;
    LocalNotifications& notifications = Services::notifications();
    if (const auto launch = notifications.launchNotification()) {
        if (launch->data == "Reward") {
            Log::info("-------- Show Reward Popup");
            invoke("OpenRewardPage", 2);
        } else {
            Log::info("------ No Reward For this Notification");
        }
    }
    if (Prefs::getInt(kStopKey, 0) == 1) return;
    // The whole series reaches the disk in one write, not a synced write a notification, on
    // the way to the first frame. Killed before it, the start keeps nothing of the series and
    // the next one schedules it again: a reminder already handed to the system is then one no
    // schedule keeps, which its notifier shows nothing for.
    Prefs::Together oneWrite;
    notifications.cancelAll();
    const int texts = static_cast<int>(Allnotificaiontexts.size());
    const int delays = static_cast<int>(AllTimervalueinhrs.size());
    for (int i = 0; i < texts; ++i) {
        const int p = Prefs::getInt(kIndexKey, 0);
        if (p < 0 || p >= texts || p >= delays) continue;
        Notificationindexvalue = p;
        Timervalueinhrs = AllTimervalueinhrs[static_cast<std::size_t>(p)];
        content = Allnotificaiontexts[static_cast<std::size_t>(p)];
        SetNotifications(p <= 1 ? NotificationType::Reward : NotificationType::General);
        Prefs::setInt(kIndexKey, p + 1);
        if (p + 1 >= texts) Prefs::setInt(kStopKey, 1);
    }
}

void Notifynow::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

NotificationRequest Notifynow::request(NotificationType type) const {
    NotificationRequest r;
    r.id = Random::range(0, 2147483647);
    r.delayHours = Timervalueinhrs;
    r.title = Settings::getString("product-name");
    r.message = " " + content;
    r.ticker = "Ticker";
    r.sound = true;
    r.vibrationMs = {500, 500, 500, 500, 500, 500};
    r.light = true;
    r.lightColour = {1, 0, 0, 1};
    r.lightOnMs = 1000;
    r.lightOffMs = 1000;
    r.smallIcon = "message";
    r.smallIconColour = {0, 0.5f, 0, 1};
    r.largeIcon = "app_icon";
    r.exact = false;
    r.importance = 4;
    r.data = type == NotificationType::Reward ? "Reward" : "General";
    return r;
}

void Notifynow::SetNotifications(NotificationType type) {
    Services::notifications().schedule(request(type));
}

void Notifynow::OpenRewardPage() {
    if (NotificationRewardHandler* page = NotificationRewardHandler::Instance.get()) page->Open();
}

} // namespace mk
