#pragma once
#include <libnotify/notify.h>
#include <string>

namespace mk {

/// The entry points of libnotify (and of the GLib it stands on) the notifier uses.
struct NotifyApi {
    decltype(&::notify_is_initted) isInitted;
    decltype(&::notify_init) init;
    decltype(&::notify_notification_new) notificationNew;
    decltype(&::notify_notification_set_app_name) setAppName;
    decltype(&::notify_notification_set_hint) setHint;
    decltype(&::notify_notification_set_timeout) setTimeout;
    decltype(&::notify_notification_add_action) addAction;
    decltype(&::notify_notification_show) show;
    decltype(&::g_variant_new_string) variantNewString;
    decltype(&::g_main_loop_new) mainLoopNew;
    decltype(&::g_main_loop_run) mainLoopRun;
    decltype(&::g_main_loop_quit) mainLoopQuit;
    decltype(&::g_main_loop_unref) mainLoopUnref;
    decltype(&::g_signal_connect_data) signalConnectData;
    decltype(&::g_signal_handler_disconnect) signalHandlerDisconnect;
    decltype(&::g_object_unref) objectUnref;
    decltype(&::g_error_free) errorFree;
    decltype(&::g_timeout_add_seconds) timeoutAddSeconds;
    decltype(&::g_source_remove) sourceRemove;
};

/// libnotify, opened by the notifier when a reminder is due rather than with every launch of
/// the game: it brings GLib, GIO and an image library along, which the launch would otherwise
/// load and bind before its first frame.
class NotifyLibrary {
public:
    /// Library `name` (the setting "notify-library"), loaded once a process a name; null, with
    /// why in `error`, when it cannot be loaded or lacks an entry point. Only a bare file name of
    /// a libnotify is taken: the system's library folders are searched, never a given path.
    static const NotifyApi* get(const std::string& name, std::string& error);
};

} // namespace mk
