/*
 * Turns a name into a descriptor or a byte buffer, accepting regular files only. Reads go through
 * open, which runs fstat on the descriptor it has just opened, so the check and the later use
 * concern the same file. Failures come back as text plus errno, and readAt sorts them into a Fault
 * from both.
 */
#include "platform/storage/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/storage/StorageFiles.h"

namespace mk {
namespace {

// These words complete a message that starts with "it is ".
const char* kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

} // namespace

int RegularFile::open(int dirFd, const char* name, int flags, Links links, std::string& error) {
    // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer.
    const int fd =
        ::openat(dirFd, name,
                 flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0), 0644);
    if (fd < 0) {
        // Saved first because whatElse makes a system call that may overwrite errno, which callers
        // read after a failure.
        const int err = errno;
        const std::string other = whatElse(dirFd, name);
        // Opening a FIFO for writing with no reader fails with ENXIO; say what it is instead.
        error = !other.empty() && err != ENOENT ? "it is " + other : StorageFiles::errnoText(err);
        errno = err;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "it is " + std::string(kindOf(st.st_mode));
        ::close(fd);
        // Opening a folder with O_RDONLY succeeds, so it ends up here. errno is set after close so
        // that readAt cannot take a stale ENOENT for a missing file.
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<std::vector<std::uint8_t>> RegularFile::readAt(int dirFd, const char* name, std::size_t cap,
                                                             Links links, std::string& error, Fault* fault) {
    Fault ignored = Fault::None;
    Fault& why = fault ? *fault : ignored;
    why = Fault::None;
    const int fd = open(dirFd, name, O_RDONLY, links, error);
    if (fd < 0) {
        // Messages from open about the kind of object begin with "it is ", so "it is a FIFO" gives
        // Refused while a permission error gives Unreadable; changing that prefix would break the
        // sorting.
        why = errno == ENOENT || errno == ENOTDIR ? Fault::Missing
              : error.rfind("it is ", 0) == 0     ? Fault::Refused
                                                  : Fault::Unreadable;
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> out;
    struct stat st {};
    ::fstat(fd, &st);
    if (static_cast<std::uint64_t>(st.st_size) > cap) {
        why = Fault::TooLarge;
        error = "it is larger than " + std::to_string(cap) + " bytes";
        ::close(fd);
        return out;
    }
    std::vector<std::uint8_t> data;
    // Bounded, because a size above cap has already been refused.
    data.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[1 << 16];
    ssize_t n = 0;
    // The size may have changed since fstat: never read more than the cap whatever it says.
    while (data.size() <= cap && (n = ::read(fd, chunk, sizeof chunk)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        data.insert(data.end(), chunk, chunk + n);
    }
    if (n < 0) {
        why = Fault::Unreadable;
        error = StorageFiles::errnoText(errno);
    } else if (data.size() > cap) {
        why = Fault::TooLarge;
        error = "it is larger than " + std::to_string(cap) + " bytes";
    } else {
        // Reached at end of file with at most cap bytes: a file of exactly cap bytes passes, and
        // an empty one gives an empty vector, not nullopt.
        out = std::move(data);
    }
    ::close(fd);
    return out;
}

std::optional<std::vector<std::uint8_t>> RegularFile::read(const std::filesystem::path& file, std::size_t cap,
                                                           std::string& error, Fault* fault) {
    return readAt(AT_FDCWD, file.c_str(), cap, Links::Follow, error, fault);
}

std::string RegularFile::whatElse(int dirFd, const char* name) {
    struct stat st {};
    // The link itself is examined, not its target, so a link to a regular file still counts as
    // something else.
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(st.st_mode)) return {};
    return kindOf(st.st_mode);
}

} // namespace mk
