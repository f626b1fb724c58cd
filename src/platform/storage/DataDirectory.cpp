/*
 * Reads, writes, lists and removes files under one root folder, reaching them through descriptors
 * instead of whole paths. A call first has its name checked as text by checked(), then parentOf
 * opens the folders one by one without following links, and the last step acts on the leaf name
 * relative to that open folder. Writes go to a temporary file beside the target, held by a
 * PendingFile until it is committed or discarded. The constructor sweeps up temporaries that
 * earlier writers left. The list of reserved prefixes is the state that changes after
 * construction, so reserve() must come before the calls it should affect.
 */
#include "platform/storage/DataDirectory.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/PendingFile.h"
#include "platform/storage/RegularFile.h"
#include "platform/storage/StorageFiles.h"

namespace mk {
namespace {
namespace fs = std::filesystem;

// Three places rely on this prefix: beginWrite builds names with it, tempOwner recognises them,
// and whyRejected refuses it in any segment so that a caller's file can't be swept away as a
// temporary.
constexpr std::string_view kTempPrefix = ".tmp-";
// A write takes milliseconds; a temporary this old is stale even if its writer's id was reused.
constexpr auto kStaleAge = std::chrono::hours(1);
// The sweep on opening stays cheap however the folder was filled.
constexpr int kSweepDepth = 8;

// Returns the reason as a literal, or null when the name is fine. The loop takes one segment at a
// time: "a//b" yields "a", then an empty part between the slashes, and is refused. "a/" fails the
// same way, since the part after its slash is empty.
const char* whyRejected(std::string_view name) {
    if (name.empty()) return "empty";
    if (name.find('\0') != std::string_view::npos) return "contains a NUL byte";
    if (name.find('\\') != std::string_view::npos) return "contains a backslash";
    if (name.front() == '/') return "absolute";
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") return "climbs out with '..'";
        // Empty and '.' segments would let a name mean the folder itself or alias another name.
        if (part.empty() || part == ".") return "has an empty or '.' segment";
        if (part.substr(0, kTempPrefix.size()) == kTempPrefix) return "is reserved for temporary files";
        if (end == name.size()) return nullptr;
        start = end + 1;
    }
}

// ".tmp-PID-N", as written below; the writer's process id, or 0 for any other name.
pid_t tempOwner(std::string_view leaf) {
    if (leaf.substr(0, kTempPrefix.size()) != kTempPrefix) return 0;
    leaf.remove_prefix(kTempPrefix.size());
    const std::size_t dash = leaf.find('-');
    // The first dash must have digits on both sides, and at most nine before it, so the sum below
    // can't overflow a 32-bit pid_t. For ".tmp-1234-7" the rest is "1234-7", the dash is at 4 and
    // the result is 1234; a second dash fails the digit test.
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == leaf.size() || dash > 9) return 0;
    pid_t pid = 0;
    for (std::size_t i = 0; i < leaf.size(); ++i) {
        if (i == dash) continue;
        if (leaf[i] < '0' || leaf[i] > '9') return 0;
        if (i < dash) pid = pid * 10 + (leaf[i] - '0');
    }
    return pid;
}

// Signal 0 delivers nothing and only tests for the process. Failing with EPERM means it exists
// under another user, so only ESRCH counts as gone. The id must be positive, because kill gives
// zero and negative ids a group meaning.
bool processGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// write may take only part of the bytes, so the loop goes on with the rest and repeats a call that
// a signal interrupted. A result of 0 counts as failure although it need not set errno;
// writeAllBytes allows for that.
bool writeFully(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

std::string_view leafOf(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

} // namespace

// A folder inside the data folder, open as a descriptor reached from the root without following
// links, so what a name means cannot be changed by a link planted anywhere along it.
class DataDirectory::Folder {
public:
    Folder() = default;
    explicit Folder(int fd) : fd_(fd) {}
    // The source is left with -1, so the descriptor has one owner and is closed once.
    Folder(Folder&& o) noexcept : error(o.error), fd_(std::exchange(o.fd_, -1)) {}
    Folder& operator=(Folder&& o) noexcept {
        // The old descriptor moves into the source and is closed when that is destroyed. For a
        // temporary, as in parentOf, that is the end of the statement.
        std::swap(fd_, o.fd_);
        error = o.error;
        return *this;
    }
    ~Folder() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    /// Hands the descriptor over; the folder is closed from then on.
    int release() { return std::exchange(fd_, -1); }

    /// Why opening failed: an errno, ELOOP when a segment is a link.
    int error = 0;

private:
    // -1 means closed, since 0 is a valid descriptor.
    int fd_ = -1;
};

// A root that can't be made is only logged: the object still exists, and later calls fail when
// parentOf can't open the root.
DataDirectory::DataDirectory(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) {
        Log::error("DataDirectory: cannot create " + StorageFiles::quoted(root_) + " (" + ec.message() + ")");
        return;
    }
    clearStaleTemporaries();
}

void DataDirectory::reserve(std::string prefix) {
    // An empty prefix would match every top-level name and lock the whole folder, so it is
    // dropped.
    if (!prefix.empty()) reserved_.push_back(std::move(prefix));
}

bool DataDirectory::checked(std::string_view name) const {
    const char* why = whyRejected(name);
    // Only names without a slash are compared: with "prefs" reserved, "prefs.db" is refused while
    // "saves/prefs.db" passes.
    if (!why && name.find('/') == std::string_view::npos)
        for (const std::string& prefix : reserved_)
            if (name.substr(0, prefix.size()) == prefix) why = "is reserved for the game's own files";
    if (why) Log::warn("DataDirectory: rejected file name '" + std::string(name) + "' (" + why + ")");
    return !why;
}

// Opens the folder that holds the last segment: for "a/b/c.txt" it opens the root, then "a", then
// "b", and returns "b"; for "c.txt" it returns the root. The name must have passed checked(), as
// openat would follow a "..". The root itself may be a link; the folders below it may not. On
// failure the result is closed and its error says why.
DataDirectory::Folder DataDirectory::parentOf(std::string_view name, bool create) const {
    Folder folder(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        folder.error = errno;
        return folder;
    }
    std::size_t start = 0;
    for (std::size_t slash; (slash = name.find('/', start)) != std::string_view::npos; start = slash + 1) {
        const std::string part(name.substr(start, slash - start));
        int fd = ::openat(folder.fd(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT && create) {
            // EEXIST means someone else made the entry in the meantime. The second open still
            // refuses it if it is a link or not a folder.
            if (::mkdirat(folder.fd(), part.c_str(), 0755) != 0 && errno != EEXIST) {
                Folder failed;
                failed.error = errno;
                return failed;
            }
            fd = ::openat(folder.fd(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd < 0) {
            struct stat st {};
            // Saved before fstatat can overwrite it. A link opened with both O_DIRECTORY and
            // O_NOFOLLOW may be reported as ENOTDIR, so the entry itself is examined to give
            // callers a dependable ELOOP.
            const int err = errno;
            Folder failed;
            failed.error =
                ::fstatat(folder.fd(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
                    ? ELOOP
                    : err;
            if (failed.error == ELOOP)
                Log::warn("DataDirectory: refused '" + std::string(name) + "' (its folder '" +
                          std::string(name.substr(0, slash)) + "' is a symbolic link)");
            return failed;
        }
        folder = Folder(fd);
    }
    return folder;
}

std::optional<fs::path> DataDirectory::resolve(std::string_view name) const {
    if (!checked(name)) return std::nullopt;
    const Folder parent = parentOf(name, false);
    struct stat st {};
    // Only links are refused at this point; a file or folder that doesn't exist yet still resolves
    // to a path.
    if (parent.error == ELOOP ||
        (parent && ::fstatat(parent.fd(), std::string(leafOf(name)).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISLNK(st.st_mode))) {
        // With a link among the folders parentOf has already logged the refusal, so this logs only
        // when the leaf is the link.
        if (parent) Log::warn("DataDirectory: refused '" + std::string(name) + "' (it is a symbolic link)");
        return std::nullopt;
    }
    return root_ / fs::path(std::string(name));
}

bool DataDirectory::exists(std::string_view name) const {
    if (!checked(name)) return false;
    const Folder parent = parentOf(name, false);
    struct stat st {};
    return parent &&
           ::fstatat(parent.fd(), std::string(leafOf(name)).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(st.st_mode);
}

bool DataDirectory::remove(std::string_view name) {
    if (!checked(name)) return false;
    const Folder parent = parentOf(name, false);
    if (!parent) return false;
    const std::string leaf(leafOf(name));
    struct stat st {};
    // A missing file or a folder is an ordinary false without a log line; a link is reported
    // below.
    if (::fstatat(parent.fd(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))
        return false;
    if (S_ISLNK(st.st_mode)) {
        Log::warn("DataDirectory: refused to remove '" + std::string(name) + "' (it is a symbolic link)");
        return false;
    }
    if (::unlinkat(parent.fd(), leaf.c_str(), 0) != 0) {
        Log::error("DataDirectory: cannot remove " + StorageFiles::quoted(root_ / std::string(name)) + " (" +
                   StorageFiles::errnoText(errno) + ")");
        return false;
    }
    return true;
}

// Nothing at the target changes here. Missing folders are created, though, and they stay even if
// the write is later discarded.
std::unique_ptr<PendingFile> DataDirectory::beginWrite(std::string_view name) {
    if (!checked(name)) return nullptr;
    const fs::path target = root_ / std::string(name);
    const auto fail = [&](const std::string& why) -> std::unique_ptr<PendingFile> {
        Log::error("DataDirectory: could not write " + StorageFiles::quoted(target) + " (" + why +
                   "); nothing was changed");
        return nullptr;
    };
    Folder dir = parentOf(name, true);
    if (!dir)
        return fail(dir.error == ELOOP ? "its folder is a symbolic link"
                                       : "cannot create its folder: " + StorageFiles::errnoText(dir.error));
    const std::string leaf(leafOf(name));
    struct stat st {};
    // A missing target makes fstatat fail, which is fine: the write then creates a new file.
    if (::fstatat(dir.fd(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        return fail("it is a symbolic link");

    // The temp file sits beside the target so the rename stays on one filesystem and is atomic.
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    // O_EXCL makes openat fail rather than reuse an existing file. If ".tmp-1234-0" is left from
    // an earlier process with the same id, the next try is ".tmp-1234-1", up to 16 tries; an error
    // other than EEXIST ends the loop at once. The counter is atomic and shared by all instances,
    // so threads don't get the same number until it wraps.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::openat(dir.fd(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail("cannot create a temporary file: " + StorageFiles::errnoText(errno));
    // The folder's descriptor goes along with the file's, so dir is closed from here on and its
    // destructor leaves the descriptor alone.
    return std::make_unique<PendingFile>(dir.release(), fd, std::move(temp), leaf, target);
}

bool DataDirectory::writeAllBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
    std::unique_ptr<PendingFile> file = beginWrite(name);
    if (!file) return false;
    std::string why;
    // Cleared so that a write returning 0 without setting errno is reported as EIO and not as some
    // older error.
    errno = 0;
    if (!writeFully(file->fd(), bytes)) {
        why = StorageFiles::errnoText(errno ? errno : EIO);
        file->discard();
    } else if (file->commit(&why)) {
        return true;
    }
    Log::error("DataDirectory: could not write " + StorageFiles::quoted(file->target()) + " (" + why +
               "); nothing was changed");
    return false;
}

bool DataDirectory::writeAllText(std::string_view name, std::string_view text) {
    return writeAllBytes(name, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

int DataDirectory::openForReading(std::string_view name) const {
    if (!checked(name)) return -1;
    const Folder parent = parentOf(name, false);
    if (!parent) return -1;
    std::string why;
    const int fd = RegularFile::open(parent.fd(), std::string(leafOf(name)).c_str(), O_RDONLY,
                                     RegularFile::Links::Refuse, why);
    if (fd < 0 && !RegularFile::whatElse(parent.fd(), std::string(leafOf(name)).c_str()).empty())
        Log::warn("DataDirectory: refused to read " + StorageFiles::quoted(root_ / std::string(name)) + " (" +
                  why + ")");
    // The file's descriptor doesn't depend on the folder's, which closes on return.
    return fd;
}

std::optional<std::vector<std::uint8_t>> DataDirectory::readAllBytes(std::string_view name,
                                                                     std::size_t cap) const {
    if (!checked(name)) return std::nullopt;
    const Folder parent = parentOf(name, false);
    if (!parent) return std::nullopt;
    std::string why;
    RegularFile::Fault fault = RegularFile::Fault::None;
    auto out = RegularFile::readAt(parent.fd(), std::string(leafOf(name)).c_str(), cap,
                                   RegularFile::Links::Refuse, why, &fault);
    // A file that isn't there is a normal answer and stays out of the log; the other faults are
    // reported with their reason.
    if (!out && fault != RegularFile::Fault::Missing)
        Log::warn("DataDirectory: refused to read " + StorageFiles::quoted(root_ / std::string(name)) + " (" +
                  why + ")");
    return out;
}

int DataDirectory::openForAppend(std::string_view name) {
    if (!checked(name)) return -1;
    // Missing folders are created too, not just the file.
    const Folder dir = parentOf(name, true);
    if (!dir) return -1;
    std::string why;
    const int fd = RegularFile::open(dir.fd(), std::string(leafOf(name)).c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, RegularFile::Links::Refuse, why);
    if (fd < 0)
        Log::warn("DataDirectory: refused to open " + StorageFiles::quoted(root_ / std::string(name)) +
                  " for appending (" + why + ")");
    return fd;
}

std::vector<std::string> DataDirectory::filesIn(std::string_view folder) const {
    std::vector<std::string> names;
    // "saves" becomes "saves/x", so parentOf opens "saves" and the made-up leaf is never touched.
    // An empty folder name becomes "/x", which is refused as absolute, so the root can't be listed
    // this way.
    const std::string inside = std::string(folder) + "/x"; // the folder as the parent of a name in it
    if (!checked(inside)) return names;
    Folder dir = parentOf(inside, false);
    if (!dir) return names;
    DIR* d = ::fdopendir(dir.fd());
    if (!d) return names;
    // Released only after fdopendir succeeded: on failure dir still owns the descriptor and closes
    // it on return.
    dir.release(); // closedir closes it
    while (const dirent* e = ::readdir(d)) {
        struct stat st {};
        // "." and ".." are folders, so this test drops them as well.
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            names.emplace_back(e->d_name);
    }
    ::closedir(d);
    // readdir gives no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> DataDirectory::readAllText(std::string_view name, std::size_t cap) const {
    auto bytes = readAllBytes(name, cap);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Removes a temporary when its writer's process is gone or when it is over an hour old. With
// process 1234 still running, its five-minute-old file stays and its two-hour-old file goes. Other
// files are left alone, because their names don't parse in tempOwner.
void DataDirectory::clearStaleTemporaries() const {
    const auto now = std::chrono::system_clock::now();
    std::size_t cleared = 0;
    // Walks folders by descriptor, never through a link, so the sweep cannot reach outside.
    const auto sweep = [&](auto&& self, int dirFd, int depth) -> void {
        // On success the stream owns dirFd and closedir closes it; only on failure must it be
        // closed by hand.
        DIR* d = ::fdopendir(dirFd);
        if (!d) {
            ::close(dirFd);
            return;
        }
        while (const dirent* e = ::readdir(d)) {
            const std::string_view entry = e->d_name;
            if (entry == "." || entry == "..") continue;
            struct stat st {};
            // The entry may have vanished since readdir, for instance when another process
            // finished its write.
            if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            // The root is depth 0 and folders down to depth 8 are read, so at most nine are open
            // at once. A deeper folder falls through to the regular-file test and is skipped.
            if (S_ISDIR(st.st_mode) && depth < kSweepDepth) {
                const int sub =
                    ::openat(::dirfd(d), e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub >= 0) self(self, sub, depth + 1);
                continue;
            }
            const pid_t owner = tempOwner(entry);
            if (!S_ISREG(st.st_mode) || owner <= 0) continue;
            const auto written = std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
            const bool mine = owner == ::getpid();
            // A file with this process's own id is judged by age alone. A time stamp in the future
            // gives a negative age and doesn't count as old.
            if ((!mine && processGone(owner)) || now - written > kStaleAge)
                cleared += ::unlinkat(::dirfd(d), e->d_name, 0) == 0 ? 1 : 0;
        }
        ::closedir(d);
    };
    const int rootFd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) return;
    sweep(sweep, rootFd, 0);
    if (cleared > 0)
        Log::info("DataDirectory: cleared " + std::to_string(cleared) + " temporary file(s) left by an " +
                  "interrupted write in " + StorageFiles::quoted(root_));
}

} // namespace mk
