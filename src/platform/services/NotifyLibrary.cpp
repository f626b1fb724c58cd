/*
 * Binds libnotify and GLib at run time: SharedLibrary looks each symbol up by name and its address
 * goes into the matching field of a NotifyApi, through which callers then make their calls.
 */
#include "platform/services/NotifyLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace mk {

const NotifyApi* NotifyLibrary::get(const std::string& name, std::string& error) {
    return SharedLibrary::load<NotifyApi>(
        name, "libnotify",
        [](SharedLibrary::Symbols& find, NotifyApi& a) {
            // The field's type comes from the libnotify header but the string is only looked up at
            // run time, so the compiler cannot catch a name paired with the wrong field. A new
            // entry point needs both a field and a line here.
            find("notify_is_initted", a.isInitted);
            find("notify_init", a.init);
            find("notify_notification_new", a.notificationNew);
            find("notify_notification_set_app_name", a.setAppName);
            find("notify_notification_set_hint", a.setHint);
            find("notify_notification_set_timeout", a.setTimeout);
            find("notify_notification_add_action", a.addAction);
            find("notify_notification_show", a.show);
            // GLib's own, reached through the library that brought it
            find("g_variant_new_string", a.variantNewString);
            // GLib delivers action callbacks and signals from a running main loop.
            find("g_main_loop_new", a.mainLoopNew);
            find("g_main_loop_run", a.mainLoopRun);
            find("g_main_loop_quit", a.mainLoopQuit);
            find("g_main_loop_unref", a.mainLoopUnref);
            find("g_signal_connect_data", a.signalConnectData);
            find("g_signal_handler_disconnect", a.signalHandlerDisconnect);
            find("g_object_unref", a.objectUnref);
            find("g_error_free", a.errorFree);
            find("g_timeout_add_seconds", a.timeoutAddSeconds);
            find("g_source_remove", a.sourceRemove);
        },
        error);
}

} // namespace mk
