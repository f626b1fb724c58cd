/*
 * Holds the text encodings that recordings are written and read with, and the opening of their
 * files. escape pairs with unescape and hex with unhex, so a change to one side needs the same
 * change to the other. Both open functions go through openWalled and differ in flags, truncation
 * and stream mode.
 */
#include "ReplayFormat.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "BuildId.h"
#include "platform/storage/RegularFile.h"

namespace mk {

namespace {

// The game's own file walls (no link followed, a FIFO refused rather than waited on), then a stream.
std::FILE* openWalled(const std::filesystem::path& path, int flags, bool truncate, const char* mode,
                      std::string& error) {
    const int fd = RegularFile::open(AT_FDCWD, path.c_str(), flags, RegularFile::Links::Refuse, error);
    if (fd < 0) return nullptr;
    if (truncate && ::ftruncate(fd, 0) != 0) { // only once it is known to be a file
        // errno is taken before close, which may overwrite it.
        error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    // On success the stream owns the descriptor and fclose will close it; on failure it is still
    // ours to close.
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
        // The backslash is doubled too, so a real backslash followed by n does not come back as a
        // newline.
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
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // Any other character after a backslash stands for itself, which also turns a doubled
        // backslash into one.
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

std::string ReplayFormat::hex(const std::vector<std::uint8_t>& bytes) {
    // A dash keeps the field present, since an empty one would vanish from a line split at spaces.
    if (bytes.empty()) return "-";
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(bytes.size() * 2, '0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 15];
    }
    return out;
}

// On failure out may hold the bytes before the bad digit: "a7g0" returns false with 0xa7 in it.
// Only lower-case digits are taken, as hex writes them.
bool ReplayFormat::unhex(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    if (text == "-") return true;
    if (text.empty() || text.size() % 2) return false;
    const auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return true;
}

std::FILE* ReplayFormat::openForWrite(const std::filesystem::path& path, std::string& error) {
    // Truncation is left to openWalled, not asked for with O_TRUNC, so the open itself empties
    // nothing.
    return openWalled(path, O_WRONLY | O_CREAT, true, "w", error);
}

std::FILE* ReplayFormat::openForRead(const std::filesystem::path& path, std::string& error) {
    return openWalled(path, O_RDONLY, false, "r", error);
}

} // namespace mk
