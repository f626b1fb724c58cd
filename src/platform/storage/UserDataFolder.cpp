#include "platform/storage/UserDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace mk {

std::filesystem::path UserDataFolder::path() {
    // an empty or relative XDG_DATA_HOME is to be ignored, as the base directory rules say
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "marksman";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && home[0] ? home : "/tmp") / ".local/share/marksman";
}

std::string UserDataFolder::whyUnusable(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec))
        return ec ? "cannot make the folder: " + ec.message() : "it is not a folder";
    // Permission bits do not tell (root, read-only mounts, ACLs): a file made and removed does.
    const std::filesystem::path probe = folder / (".write-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot write in it: " + std::generic_category().message(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

} // namespace mk
