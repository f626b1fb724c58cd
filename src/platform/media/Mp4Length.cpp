#include "platform/media/Mp4Length.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace mk {
namespace {

// A header that lies about its sizes must not send the walk far: boxes are looked at, at
// most, this many times.
constexpr int kMostBoxes = 4096;

bool readAt(int fd, std::uint64_t at, void* out, std::size_t n) {
    auto* bytes = static_cast<unsigned char*>(out);
    while (n > 0) {
        const ssize_t got = ::pread(fd, bytes, n, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        at += static_cast<std::uint64_t>(got);
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

std::uint64_t bigEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

struct Box {
    std::uint64_t body = 0; // where its contents start
    std::uint64_t end = 0;
    char type[4] = {};
};

// The box at `at`, inside [.., limit); false when there is none that fits.
bool boxAt(int fd, std::uint64_t at, std::uint64_t limit, Box& box) {
    unsigned char head[16];
    if (at + 8 > limit || !readAt(fd, at, head, 8)) return false;
    std::uint64_t size = bigEndian(head, 4);
    std::memcpy(box.type, head + 4, 4);
    box.body = at + 8;
    if (size == 1) { // the size follows as 64 bits
        if (at + 16 > limit || !readAt(fd, at + 8, head + 8, 8)) return false;
        size = bigEndian(head + 8, 8);
        box.body = at + 16;
    } else if (size == 0) { // to the end of what holds it
        size = limit - at;
    }
    box.end = at + size;
    return size >= box.body - at && box.end <= limit;
}

// The first box of `type` among those in [from, limit).
bool find(int fd, std::uint64_t from, std::uint64_t limit, const char* type, Box& out, int& budget) {
    for (std::uint64_t at = from; budget-- > 0 && boxAt(fd, at, limit, out); at = out.end) {
        if (std::memcmp(out.type, type, 4) == 0) return true;
        if (out.end <= at) return false;
    }
    return false;
}

} // namespace

std::optional<double> Mp4Length::seconds(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size <= 0) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    int budget = kMostBoxes;
    Box moov, mvhd;
    if (!find(fd, 0, size, "moov", moov, budget) || !find(fd, moov.body, moov.end, "mvhd", mvhd, budget))
        return std::nullopt;
    // version 0: 32-bit times, scale, 32-bit duration; version 1: 64-bit times and duration
    unsigned char h[32];
    if (mvhd.end - mvhd.body < 20 || !readAt(fd, mvhd.body, h, 1)) return std::nullopt;
    const bool wide = h[0] == 1;
    const std::size_t need = wide ? 32 : 20;
    if (mvhd.end - mvhd.body < need || !readAt(fd, mvhd.body, h, need)) return std::nullopt;
    const std::uint64_t scale = bigEndian(h + (wide ? 20 : 12), 4);
    const std::uint64_t duration = wide ? bigEndian(h + 24, 8) : bigEndian(h + 16, 4);
    // all ones is "unknown" in either width
    if (scale == 0 || duration == 0 || duration == (wide ? ~0ull : 0xffffffffull)) return std::nullopt;
    return static_cast<double>(duration) / static_cast<double>(scale);
}

} // namespace mk
