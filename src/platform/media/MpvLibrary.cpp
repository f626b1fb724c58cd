/*
 * Resolves libmpv's entry points on a worker thread and hands them to the main thread through one
 * shared future. Whichever of poll() or api() runs first starts the load; later calls reach the
 * same result. poll() looks at the future without blocking, while api() would block until it is
 * ready, so poll() has to say Ready first.
 */
#include "platform/media/MpvLibrary.h"

#include <chrono>
#include <future>
#include <string>

#include "platform/core/LoadGate.h"
#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"

namespace mk {
namespace {

struct Loaded {
    MpvLibrary::Api api{};
    std::string error; // empty when every entry point was found
};

Loaded load() {
    LoadGate::waitOpen();
    Loaded l;
    const MpvLibrary::Api* api = SharedLibrary::load<MpvLibrary::Api>(
        "libmpv.so.2", "libmpv",
        [](SharedLibrary::Symbols& find, MpvLibrary::Api& a) {
            find("mpv_create", a.create);
            find("mpv_initialize", a.initialize);
            find("mpv_terminate_destroy", a.terminateDestroy);
            find("mpv_set_option_string", a.setOptionString);
            find("mpv_set_property_string", a.setPropertyString);
            find("mpv_get_property", a.getProperty);
            find("mpv_observe_property", a.observeProperty);
            find("mpv_request_log_messages", a.requestLogMessages);
            find("mpv_command", a.command);
            find("mpv_wait_event", a.waitEvent);
            find("mpv_error_string", a.errorString);
            find("mpv_render_context_create", a.renderContextCreate);
            find("mpv_render_context_free", a.renderContextFree);
            find("mpv_render_context_render", a.renderContextRender);
            find("mpv_render_context_update", a.renderContextUpdate);
        },
        l.error);
    // With no table returned, l.api keeps its null pointers; poll() tells success from failure by
    // the error text alone.
    if (api) l.api = *api;
    return l;
}

// The load outlives every program of the process (tests start many): a library is loaded once.
std::shared_future<Loaded>& loading() {
    // std::launch::async is needed: a deferred load would run only inside get(), and wait_for()
    // would not once call it ready, leaving poll() at Loading.
    static std::shared_future<Loaded> f = std::async(std::launch::async, load).share();
    return f;
}

} // namespace

MpvLibrary::State MpvLibrary::poll() {
    const std::shared_future<Loaded>& f = loading();
    if (f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return State::Loading;
    // Kept across calls, so repeated polling logs the failure once.
    static bool told = false;
    if (!f.get().error.empty()) {
        if (!told) Log::warn("Video: libmpv could not be loaded (" + f.get().error + "); videos are skipped");
        told = true;
        return State::Missing;
    }
    return State::Ready;
}

const MpvLibrary::Api& MpvLibrary::api() {
    return loading().get().api;
}

} // namespace mk
