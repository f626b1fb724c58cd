/*
 * Formats the crash message ahead of time and installs a handler that writes those ready bytes to
 * stderr, then raises the signal again under its default action.
 */
#include "CrashNote.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <system_error>
#include <unistd.h>

namespace mk {
namespace {

// Written before the crash: the handler may only make async-signal-safe calls.
char note[4200];
std::size_t noteLength = 0;

void onFatalSignal(int sig) {
    if (noteLength) (void)!::write(STDERR_FILENO, note, noteLength);
    // The default action must be back before the raise, or this handler would be entered again.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

} // namespace

void CrashNote::arm(const char* program, const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path where = std::filesystem::absolute(file, ec);
    const int n = std::snprintf(note, sizeof note,
                                "%s: stopped by a fatal signal; the session is recorded up to its last "
                                "second in %s\n",
                                program, (ec ? file : where).c_str());
    // snprintf returns the length it wanted, so a cut message is capped at 4199, without the
    // terminator; an error gives 0.
    noteLength = n > 0 ? std::min(static_cast<std::size_t>(n), sizeof note - 1) : 0;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, onFatalSignal);
}

} // namespace mk
