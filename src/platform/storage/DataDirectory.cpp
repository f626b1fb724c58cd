#include "platform/storage/DataDirectory.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/core/Log.h"

namespace mk {
namespace {
namespace fs = std::filesystem;

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

std::string errnoText(int err) {
    return std::generic_category().message(err);
}

// Rejected names come from outside; keep control bytes out of the log.
std::string printable(std::string_view name) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        }
    }
    return out;
}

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
        if (end == name.size()) return nullptr;
        start = end + 1;
    }
}

bool writeFully(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

bool syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

DataDirectory::DataDirectory(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) Log::error("DataDirectory: cannot create " + quoted(root_) + " (" + ec.message() + ")");
}

std::optional<fs::path> DataDirectory::resolve(std::string_view name) const {
    if (const char* why = whyRejected(name)) {
        Log::warn("DataDirectory: rejected file name '" + printable(name) + "' (" + why + ")");
        return std::nullopt;
    }
    return root_ / fs::path(std::string(name));
}

bool DataDirectory::exists(std::string_view name) const {
    const auto p = resolve(name);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

bool DataDirectory::remove(std::string_view name) {
    const auto p = resolve(name);
    if (!p) return false;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(*p, ec))) return false;
    const bool removed = fs::remove(*p, ec);
    if (ec) Log::error("DataDirectory: cannot remove " + quoted(*p) + " (" + ec.message() + ")");
    return removed && !ec;
}

bool DataDirectory::writeAllBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
    const auto target = resolve(name);
    if (!target) return false;
    const fs::path dir = target->parent_path();
    const auto fail = [&](const std::string& why) {
        Log::error("DataDirectory: could not write " + quoted(*target) + " (" + why +
                   "); nothing was changed");
        return false;
    };
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail("cannot create its folder: " + ec.message());

    // The temp file sits beside the target so the rename stays on one filesystem and is atomic.
    static std::atomic<unsigned> counter{0};
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = dir / (".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail("cannot create a temporary file: " + errnoText(errno));

    int err = 0;
    errno = 0;
    if (!writeFully(fd, bytes))
        err = errno ? errno : EIO;
    else if (::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), target->c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return fail(errnoText(err));
    }
    // The new content is in place by now; only its survival across a power cut is in doubt.
    if (!syncDirectory(dir)) Log::warn("DataDirectory: could not flush the folder of " + quoted(*target));
    return true;
}

bool DataDirectory::writeAllText(std::string_view name, std::string_view text) {
    return writeAllBytes(name, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::optional<std::vector<std::uint8_t>> DataDirectory::readAllBytes(std::string_view name) const {
    const auto p = resolve(name);
    if (!p) return std::nullopt;
    // Non-blocking so a FIFO planted in the folder cannot hang the caller; fstat turns it away.
    const int fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            Log::warn("DataDirectory: cannot read " + quoted(*p) + " (" + errnoText(errno) + ")");
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::vector<std::uint8_t>> out;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Log::warn("DataDirectory: cannot read " + quoted(*p) + " (not a regular file)");
    } else {
        std::vector<std::uint8_t> data;
        data.reserve(static_cast<std::size_t>(st.st_size));
        std::uint8_t chunk[1 << 16];
        ssize_t n = 0;
        while ((n = ::read(fd, chunk, sizeof chunk)) != 0) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            data.insert(data.end(), chunk, chunk + n);
        }
        if (n == 0)
            out = std::move(data);
        else
            Log::warn("DataDirectory: cannot read " + quoted(*p) + " (" + errnoText(errno) + ")");
    }
    ::close(fd);
    return out;
}

std::optional<std::string> DataDirectory::readAllText(std::string_view name) const {
    auto bytes = readAllBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

} // namespace mk
