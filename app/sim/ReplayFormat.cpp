/*
 * Opens recording files, and turns text into a form that fits on one line and back. Both open
 * functions go through openWalled(), which checks the opened descriptor before emptying it or
 * wrapping it in a stream; on failure they return null and put the reason in error.
 */
#include "ReplayFormat.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BuildId.h"

namespace mk {

namespace {

std::FILE* openWalled(const std::filesystem::path& path, int flags, bool truncate, const char* mode,
                      std::string& error) {
    // no link followed, and a FIFO does not hold the open: it is refused as not a regular file
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    // fstat() asks about the descriptor already open, so the answer holds for the file that will
    // be used even if the path changes meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (truncate && ::ftruncate(fd, 0) != 0) { // only once it is known to be a file
        error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    // Unlike fopen(), fdopen() with "w" does not truncate, which is why the cut is made above.
    std::FILE* f = ::fdopen(fd, mode);
    if (!f) {
        error = std::strerror(errno);
        ::close(fd);
    }
    return f;
}

} // namespace

const char* ReplayFormat::buildId() {
    return MK_BUILD_ID;
}

std::string ReplayFormat::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Doubled so that a backslash followed by n in the text comes back as those two
        // characters, not as a line break.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string ReplayFormat::unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

std::FILE* ReplayFormat::openForWrite(const std::filesystem::path& path, std::string& error) {
    return openWalled(path, O_WRONLY | O_CREAT, true, "w", error);
}

std::FILE* ReplayFormat::openForRead(const std::filesystem::path& path, std::string& error) {
    return openWalled(path, O_RDONLY, false, "r", error);
}

} // namespace mk
