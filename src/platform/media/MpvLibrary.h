#pragma once
#include <mpv/client.h>
#include <mpv/render.h>

namespace mk {

/// libmpv, loaded on a worker thread when the first video asks for it rather than with the
/// program: it brings some two hundred shared libraries along, which the launch would
/// otherwise load and bind before its first frame. Main thread only, but for the loading.
class MpvLibrary {
public:
    /// The entry points the players use, resolved from the loaded library.
    struct Api {
        decltype(&::mpv_create) create;
        decltype(&::mpv_initialize) initialize;
        decltype(&::mpv_terminate_destroy) terminateDestroy;
        decltype(&::mpv_set_option_string) setOptionString;
        decltype(&::mpv_set_property_string) setPropertyString;
        decltype(&::mpv_get_property) getProperty;
        decltype(&::mpv_observe_property) observeProperty;
        decltype(&::mpv_request_log_messages) requestLogMessages;
        decltype(&::mpv_command) command;
        decltype(&::mpv_wait_event) waitEvent;
        decltype(&::mpv_error_string) errorString;
        decltype(&::mpv_render_context_create) renderContextCreate;
        decltype(&::mpv_render_context_free) renderContextFree;
        decltype(&::mpv_render_context_render) renderContextRender;
        decltype(&::mpv_render_context_update) renderContextUpdate;
    };
    enum class State { Loading, Ready, Missing };

    /// Starts the load (once a process) and says how far it is; never waits.
    static State poll();
    /// The entry points; only once poll() said Ready.
    static const Api& api();
};

} // namespace mk
