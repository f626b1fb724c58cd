/*
 * Puts a reminder on screen through libnotify and turns GLib's callbacks into one blocking call.
 * show() runs a main loop whose callbacks write the outcome into a shared Answer and quit the
 * loop; what follows from the answer happens after the loop has ended. showKept() is the side a
 * timer runs: it looks the reminder up by id, shows it and starts the game if the player chose
 * Play. The library is reached through a table of functions loaded at run time, so a machine
 * without it gets a log line and NoService.
 */
#include "platform/services/DesktopNotifier.h"

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/services/NotifyLibrary.h"
#include "platform/services/Settings.h"

namespace mk {
namespace {

// Lives on the stack of show() and reaches the callbacks as a bare pointer, so it must outlast the
// loop and the signal connection. TimedOut is the starting value and also means "no answer yet".
struct Answer {
    const NotifyApi* lib = nullptr;
    GMainLoop* loop = nullptr;
    DesktopNotifier::Outcome outcome = DesktopNotifier::Outcome::TimedOut;
};

void onPlay(NotifyNotification*, char*, gpointer user) {
    auto* a = static_cast<Answer*>(user);
    // Only notes the choice; show() calls the play function once the loop has returned.
    a->outcome = DesktopNotifier::Outcome::Played;
    a->lib->mainLoopQuit(a->loop);
}

void onClosed(NotifyNotification*, gpointer user) {
    auto* a = static_cast<Answer*>(user);
    // the service closes it after an action too; the action came first and stands
    if (a->outcome == DesktopNotifier::Outcome::TimedOut) a->outcome = DesktopNotifier::Outcome::Closed;
    a->lib->mainLoopQuit(a->loop);
}

gboolean onTimeout(gpointer user) {
    auto* a = static_cast<Answer*>(user);
    a->lib->mainLoopQuit(a->loop);
    // Removes the timer's source, which is why show() must not remove it again after a timeout.
    return G_SOURCE_REMOVE;
}

} // namespace

DesktopNotifier::Outcome DesktopNotifier::show(const std::string& appName,
                                               const DesktopNotifications::Pending& p,
                                               const std::string& icon, const std::function<void()>& play,
                                               double maxWaitSeconds) {
    std::string why;
    const NotifyApi* lib = NotifyLibrary::get(Settings::getString("notify-library"), why);
    if (!lib) {
        Log::warn("Notifications will not be shown: the notification library could not be loaded (" + why +
                  ")");
        return Outcome::NoService;
    }
    // A second call in the same process finds the library already started and skips init.
    if (!lib->isInitted() && !lib->init(appName.c_str())) {
        Log::warn("Notifications will not be shown: the notification library did not start");
        return Outcome::NoService;
    }
    NotifyNotification* n = lib->notificationNew(p.title.c_str(), p.message.c_str(), icon.c_str());
    lib->setAppName(n, appName.c_str());
    lib->setHint(n, "sound-name", lib->variantNewString("message-new-instant"));
    // it stays until the player answers: an expired one could no longer start the game
    lib->setTimeout(n, NOTIFY_EXPIRES_NEVER);
    Answer answer;
    answer.lib = lib;
    answer.loop = lib->mainLoopNew(nullptr, FALSE);
    // Added before the notification is shown, because its actions are sent along with it.
    lib->addAction(n, "play", "Play", onPlay, &answer, nullptr);
    const gulong closed =
        lib->signalConnectData(n, "closed", G_CALLBACK(onClosed), &answer, nullptr, GConnectFlags(0));
    GError* error = nullptr;
    if (!lib->show(n, &error)) {
        Log::warn(std::string("Notifications will not be shown: no notification service answered (") +
                  (error ? error->message : "no reason given") + ")");
        // The timer does not exist yet at this point, so only the handler, the notification and
        // the loop need undoing.
        if (error) lib->errorFree(error);
        lib->signalHandlerDisconnect(n, closed);
        lib->objectUnref(n);
        lib->mainLoopUnref(answer.loop);
        return Outcome::NoService;
    }
    // At least one second, with fractions cut off: 0.2 gives 1 and 2.9 gives 2.
    const guint timer =
        lib->timeoutAddSeconds(static_cast<guint>(std::max(1.0, maxWaitSeconds)), onTimeout, &answer);
    lib->mainLoopRun(answer.loop);
    // After Play or a close the timer is still pending and holds a pointer to answer, which dies
    // with this call.
    if (answer.outcome != Outcome::TimedOut) lib->sourceRemove(timer);
    lib->signalHandlerDisconnect(n, closed);
    if (answer.outcome == Outcome::Played) play();
    lib->objectUnref(n);
    lib->mainLoopUnref(answer.loop);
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
    // The lambda may capture by reference because show() calls it, if at all, before returning.
    // The data folder is passed on so that the game opens the same one this reminder came from.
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
