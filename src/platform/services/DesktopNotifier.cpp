#include "platform/services/DesktopNotifier.h"

#include <libnotify/notify.h>

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/services/Settings.h"

namespace mk {
namespace {

struct Answer {
    GMainLoop* loop = nullptr;
    DesktopNotifier::Outcome outcome = DesktopNotifier::Outcome::TimedOut;
};

void onPlay(NotifyNotification*, char*, gpointer user) {
    auto* a = static_cast<Answer*>(user);
    a->outcome = DesktopNotifier::Outcome::Played;
    g_main_loop_quit(a->loop);
}

void onClosed(NotifyNotification*, gpointer user) {
    auto* a = static_cast<Answer*>(user);
    // the service closes it after an action too; the action came first and stands
    if (a->outcome == DesktopNotifier::Outcome::TimedOut) a->outcome = DesktopNotifier::Outcome::Closed;
    g_main_loop_quit(a->loop);
}

gboolean onTimeout(gpointer user) {
    g_main_loop_quit(static_cast<Answer*>(user)->loop);
    return G_SOURCE_REMOVE;
}

} // namespace

DesktopNotifier::Outcome DesktopNotifier::show(const std::string& appName,
                                               const DesktopNotifications::Pending& p,
                                               const std::string& icon, const std::function<void()>& play,
                                               double maxWaitSeconds) {
    if (!notify_is_initted() && !notify_init(appName.c_str())) {
        Log::warn("Notifications will not be shown: the notification library did not start");
        return Outcome::NoService;
    }
    NotifyNotification* n = notify_notification_new(p.title.c_str(), p.message.c_str(), icon.c_str());
    notify_notification_set_app_name(n, appName.c_str());
    notify_notification_set_hint(n, "sound-name", g_variant_new_string("message-new-instant"));
    // it stays until the player answers: an expired one could no longer start the game
    notify_notification_set_timeout(n, NOTIFY_EXPIRES_NEVER);
    Answer answer;
    answer.loop = g_main_loop_new(nullptr, FALSE);
    notify_notification_add_action(n, "play", "Play", onPlay, &answer, nullptr);
    const gulong closed = g_signal_connect(n, "closed", G_CALLBACK(onClosed), &answer);
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
        Log::warn(std::string("Notifications will not be shown: no notification service answered (") +
                  (error ? error->message : "no reason given") + ")");
        if (error) g_error_free(error);
        g_signal_handler_disconnect(n, closed);
        g_object_unref(n);
        g_main_loop_unref(answer.loop);
        return Outcome::NoService;
    }
    const guint timer =
        g_timeout_add_seconds(static_cast<guint>(std::max(1.0, maxWaitSeconds)), onTimeout, &answer);
    g_main_loop_run(answer.loop);
    if (answer.outcome != Outcome::TimedOut) g_source_remove(timer);
    g_signal_handler_disconnect(n, closed);
    if (answer.outcome == Outcome::Played) play();
    g_object_unref(n);
    g_main_loop_unref(answer.loop);
    return answer.outcome;
}

int DesktopNotifier::showKept(int id, CommandRunner& runner, double maxWaitSeconds) {
    const auto kept = DesktopNotifications::find(id);
    if (!kept) {
        Log::warn("No notification " + std::to_string(id) +
                  " is kept in this data folder (cancelled since?)");
        return 1;
    }
    const std::string dataDir = Program::current().options().dataDir.string();
    const std::string game = DesktopNotifications::notifierProgram();
    const auto outcome = show(
        Settings::getString("product-name"), *kept, "applications-games",
        [&] {
            if (!runner.start({game, "--data", dataDir, "--notification", kept->data, "--notification-id",
                               std::to_string(id)}))
                Log::warn("Could not start " + game + " from the notification");
        },
        maxWaitSeconds);
    (void)outcome;
    return 0;
}

} // namespace mk
