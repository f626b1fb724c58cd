/*
 * Starts a dbus-daemon as a child process and learns its address from the first line it prints.
 * The constructor makes the folder, the configuration and the pipe, then spawns and reads; if the
 * folder, the pipe or the spawn fails, address_ stays empty. The destructor ends the child before
 * removing the folder that holds its socket.
 */
#include "PrivateBus.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace mk::test {

PrivateBus::PrivateBus() {
    char pattern[] = "/tmp/mk-bus-XXXXXX";
    if (!::mkdtemp(pattern)) return;
    dir_ = pattern;
    const auto config = dir_ / "bus.conf";
    std::ofstream(config)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path="
        << (dir_ / "socket").string()
        << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
           "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
           "<allow own=\"*\"/></policy></busconfig>\n";
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // --print-address=1 writes to descriptor 1, so the child's standard output has to be the pipe.
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_addclose(&files, out[0]);
    const std::string configArg = "--config-file=" + config.string();
    const char* argv[] = {"dbus-daemon", configArg.c_str(), "--nofork", "--print-address=1", nullptr};
    if (posix_spawnp(&pid_, "dbus-daemon", &files, nullptr, const_cast<char* const*>(argv), environ) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    ::close(out[1]);
    // Each byte is waited for at most 5 seconds. The parent has closed its write end, so a daemon
    // that exits early shows up as end of file.
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && ::poll(&p, 1, 5000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    address_ = line;
}

PrivateBus::~PrivateBus() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

} // namespace mk::test
