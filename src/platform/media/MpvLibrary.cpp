#include "platform/media/MpvLibrary.h"

#include <chrono>
#include <dlfcn.h>
#include <future>
#include <string>

#include "platform/core/LoadGate.h"
#include "platform/core/Log.h"

namespace mk {
namespace {

struct Loaded {
    MpvLibrary::Api api{};
    std::string error; // empty when every entry point was found
};

template <class F> bool resolve(void* lib, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    if (!out && error.empty()) error = std::string("no ") + name;
    return out != nullptr;
}

Loaded load() {
    LoadGate::waitOpen();
    Loaded l;
    // never closed: players may live to the program's end
    void* lib = dlopen("libmpv.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        l.error = why ? why : "not found";
        return l;
    }
    MpvLibrary::Api& a = l.api;
    std::string& e = l.error;
    resolve(lib, "mpv_create", a.create, e);
    resolve(lib, "mpv_initialize", a.initialize, e);
    resolve(lib, "mpv_terminate_destroy", a.terminateDestroy, e);
    resolve(lib, "mpv_set_option_string", a.setOptionString, e);
    resolve(lib, "mpv_set_property_string", a.setPropertyString, e);
    resolve(lib, "mpv_get_property", a.getProperty, e);
    resolve(lib, "mpv_observe_property", a.observeProperty, e);
    resolve(lib, "mpv_request_log_messages", a.requestLogMessages, e);
    resolve(lib, "mpv_command", a.command, e);
    resolve(lib, "mpv_wait_event", a.waitEvent, e);
    resolve(lib, "mpv_error_string", a.errorString, e);
    resolve(lib, "mpv_render_context_create", a.renderContextCreate, e);
    resolve(lib, "mpv_render_context_free", a.renderContextFree, e);
    resolve(lib, "mpv_render_context_render", a.renderContextRender, e);
    resolve(lib, "mpv_render_context_update", a.renderContextUpdate, e);
    return l;
}

// The load outlives every program of the process (tests start many): a library is loaded once.
std::shared_future<Loaded>& loading() {
    static std::shared_future<Loaded> f = std::async(std::launch::async, load).share();
    return f;
}

} // namespace

MpvLibrary::State MpvLibrary::poll() {
    const std::shared_future<Loaded>& f = loading();
    if (f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return State::Loading;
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
