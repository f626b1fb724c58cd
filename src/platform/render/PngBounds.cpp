/*
 * Walks a PNG's chunks in memory without decoding the picture, and returns the first reason to
 * refuse it as text. check() takes the image's shape from the header chunk, rawSize() turns that
 * into a byte limit, and an InflateCounter made with this limit is fed each IDAT chunk in file
 * order. The counter carries one zlib stream across those chunks, since PNG splits a single
 * compressed stream over them. The header therefore has to come before the image data.
 */
#include "platform/render/PngBounds.h"

#include <array>
#include <cstring>
#include <optional>
#include <zlib.h>

namespace mk {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{137, 80, 78, 71, 13, 10, 26, 10};

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

int channels(int colourType) {
    switch (colourType) {
    case 0:
        return 1; // grey
    case 2:
        return 3; // RGB
    case 3:
        return 1; // palette
    case 4:
        return 2; // grey and alpha
    case 6:
        return 4; // RGBA
    default:
        return 0;
    }
}

/// Inflates the image data only to count it, stopping as soon as it runs past `limit`.
class InflateCounter {
public:
    explicit InflateCounter(std::uint64_t limit) : limit_(limit) { ok_ = inflateInit(&stream_) == Z_OK; }
    ~InflateCounter() {
        if (ok_) inflateEnd(&stream_);
    }
    // A copy would point at the same zlib state and end it a second time; check() builds its
    // counter in place inside the optional, so it needs none.
    InflateCounter(const InflateCounter&) = delete;
    InflateCounter& operator=(const InflateCounter&) = delete;

    /// False once the output has passed the limit (or the stream cannot start).
    bool feed(const std::uint8_t* data, std::size_t size) {
        // Data after the end of the stream is ignored and still counts as within the limit, while
        // a counter that has once gone over keeps answering false.
        if (!ok_ || over_ || ended_) return ok_ && !over_;
        stream_.next_in = const_cast<Bytef*>(data); // zlib's input is not written to
        stream_.avail_in = static_cast<uInt>(size);
        while (stream_.avail_in > 0 && !ended_) {
            // Each round overwrites the same buffer, so memory stays flat however far the data
            // expands.
            stream_.next_out = scratch_.data();
            stream_.avail_out = static_cast<uInt>(scratch_.size());
            const int rc = inflate(&stream_, Z_NO_FLUSH);
            produced_ += scratch_.size() - stream_.avail_out;
            if (produced_ > limit_) {
                over_ = true;
                return false;
            }
            if (rc == Z_STREAM_END)
                ended_ = true;
            else if (rc != Z_OK)
                return true; // a broken stream is the decoder's to refuse
        }
        return true;
    }

private:
    z_stream stream_{};
    std::array<Bytef, 16384> scratch_{};
    std::uint64_t limit_;
    std::uint64_t produced_ = 0;
    bool ok_ = false;
    bool over_ = false;
    bool ended_ = false;
};

} // namespace

bool PngBounds::isPng(const std::uint8_t* bytes, std::size_t size) {
    return size >= kSignature.size() && std::memcmp(bytes, kSignature.data(), kSignature.size()) == 0;
}

std::uint64_t PngBounds::rawSize(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType,
                                 bool interlaced) {
    const int n = channels(colourType);
    if (n == 0 || width == 0 || height == 0 || bitDepth < 1 || bitDepth > 16) return 0;
    const std::uint64_t bitsPerPixel = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(bitDepth);
    const auto lines = [bitsPerPixel](std::uint64_t w, std::uint64_t h) -> std::uint64_t {
        // An interlace pass without columns has no rows in the stream, so it must not be charged
        // filter bytes.
        if (w == 0 || h == 0) return 0;
        // Rows are padded to whole bytes: 3 pixels of 1 bit give (3 + 7) / 8 = 1, plus the filter
        // byte, so 2 bytes a line.
        return h * (1 + (w * bitsPerPixel + 7) / 8); // a filter byte a line
    };
    if (!interlaced) return lines(width, height);
    static constexpr int x0[7] = {0, 4, 0, 2, 0, 1, 0};
    static constexpr int dx[7] = {8, 8, 4, 4, 2, 2, 1};
    static constexpr int y0[7] = {0, 0, 4, 0, 2, 0, 1};
    static constexpr int dy[7] = {8, 8, 8, 4, 4, 2, 2};
    std::uint64_t total = 0;
    for (int p = 0; p < 7; ++p) {
        // Rounds up the columns this pass holds. At width 5 the second pass starts at column 4 and
        // gets (5 - 4 + 8 - 1) / 8 = 1; at width 4 it is empty.
        const std::uint64_t w =
            width > static_cast<std::uint32_t>(x0[p]) ? (width - x0[p] + dx[p] - 1) / dx[p] : 0;
        const std::uint64_t h =
            height > static_cast<std::uint32_t>(y0[p]) ? (height - y0[p] + dy[p] - 1) / dy[p] : 0;
        total += lines(w, h);
    }
    return total;
}

std::string PngBounds::check(const std::uint8_t* bytes, std::size_t size) {
    if (!isPng(bytes, size)) return "not a PNG";
    std::size_t at = kSignature.size();
    bool header = false;
    std::uint64_t expected = 0;
    std::optional<InflateCounter> inflating;
    while (at < size) {
        if (size - at < 12) return "a PNG chunk is cut off";
        const std::uint32_t length = bigEndian32(bytes + at);
        const std::uint8_t* type = bytes + at + 4;
        // The 12 bytes are length, type and checksum, 4 each. After the test above the subtraction
        // cannot wrap, whereas adding to a large claimed length could where size_t is 32 bits.
        if (length > size - at - 12)
            return "a PNG chunk claims " + std::to_string(length) + " bytes past the file's end";
        const std::uint8_t* data = bytes + at + 8;
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13 && !header) {
            header = true;
            expected = rawSize(bigEndian32(data), bigEndian32(data + 4), data[8], data[9], data[12] != 0);
            // A header that rawSize() rejects gives a limit of 0, so the first inflated byte
            // counted already refuses the file.
            inflating.emplace(expected);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (!inflating) return "PNG image data before its header";
            if (!inflating->feed(data, length))
                return "the PNG's image data inflates past the " + std::to_string(expected) +
                       " bytes its header calls for";
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + std::size_t{length};
    }
    return {};
}

} // namespace mk
