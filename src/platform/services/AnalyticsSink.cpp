/*
 * Writes analytics events to a file through one descriptor shared by the whole process.
 * initialise() must open it first; until then logEvent() drops what it is given and returns false.
 * The static reset closes the descriptor and returns to that state.
 */
#include "platform/services/AnalyticsSink.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "platform/storage/DataDirectory.h"

namespace mk {
namespace {

struct Sink {
    int fd = -1;
    std::filesystem::path path;
    bool failedOnce = false;
};
Sink& sink() {
    static Sink s;
    return s;
}

MK_STATIC_RESET {
    Sink& s = sink();
    if (s.fd >= 0) ::close(s.fd);
    s = Sink{};
}

} // namespace

std::filesystem::path AnalyticsSink::file() {
    Program* program = Program::currentOrNull();
    return program ? program->dataDir().root() / kFileName : std::filesystem::path();
}

void AnalyticsSink::initialise() {
    Sink& s = sink();
    // A second call does nothing once the file is open, but after a failed open it tries again.
    if (s.fd >= 0) return;
    s.path = file();
    if (s.path.empty()) return;
    // Appending: each event is one write at the end, so a crash leaves whole lines only.
    s.fd = Program::current().dataDir().openForAppend(kFileName);
    if (s.fd < 0) Log::warn("Analytics off: cannot open " + s.path.string());
}

bool AnalyticsSink::isReady() {
    return sink().fd >= 0;
}

bool AnalyticsSink::logEvent(std::string_view name, const Params& params) {
    Sink& s = sink();
    if (s.fd < 0) return false;
    nlohmann::json event;
    event["time"] = Time::realtimeSinceStartup();
    event["event"] = std::string(name);
    nlohmann::json p = nlohmann::json::object();
    // A key given twice keeps its last value.
    for (const auto& [k, v] : params) p[k] = v;
    event["params"] = std::move(p);
    const std::string line = event.dump() + "\n";
    const ssize_t n = ::write(s.fd, line.data(), line.size());
    // A short write counts as a failure too. The first failure is logged and later ones stay
    // silent until the reset, so a lasting fault does not flood the log.
    if (n == static_cast<ssize_t>(line.size())) return true;
    if (!s.failedOnce)
        Log::warn("Analytics event not written to " + s.path.string() + ": " + std::strerror(errno));
    s.failedOnce = true;
    return false;
}

} // namespace mk
