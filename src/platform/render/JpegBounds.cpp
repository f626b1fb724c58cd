#include "platform/render/JpegBounds.h"

namespace mk {
namespace {

constexpr std::uint8_t kDefineHuffman = 0xC4;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;

bool standalone(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

/// Tables as the decoder reads them: while the segment's `n` bytes are not used up it reads a
/// table (17 bytes and its codes) from the stream, past the segment's end if need be, and past
/// the file's end (`available`) as zeros. `used` is where it stops reading, at `n` or beyond.
std::string checkHuffmanTables(const std::uint8_t* seg, std::size_t n, std::size_t available,
                               std::size_t& used) {
    const auto at = [&](std::size_t i) -> std::size_t { return i < available ? seg[i] : 0; };
    std::size_t p = 0;
    while (p < n) {
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) codes += at(p + i);
        if (codes > 256) return "a JPEG Huffman table claims " + std::to_string(codes) + " codes, over 256";
        p += 17 + codes;
    }
    used = p;
    return {};
}

/// Past a scan's header: the entropy-coded data up to the next marker (0xFF then neither a
/// stuffed zero, a restart marker nor more fill).
std::size_t skipScan(const std::uint8_t* bytes, std::size_t size, std::size_t at) {
    while (at + 1 < size) {
        const std::uint8_t next = bytes[at + 1];
        if (bytes[at] == 0xFF && next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) return at;
        ++at;
    }
    return size;
}

} // namespace

namespace {
/// Where the first segment starts, or 0 when the bytes do not open with a start-of-image
/// marker; as for every marker, the decoder takes any number of fill bytes before it.
std::size_t afterStartOfImage(const std::uint8_t* bytes, std::size_t size) {
    std::size_t at = 0;
    if (size == 0 || bytes[0] != 0xFF) return 0;
    while (at < size && bytes[at] == 0xFF) ++at;
    return at < size && bytes[at] == 0xD8 ? at + 1 : 0;
}
} // namespace

bool JpegBounds::isJpeg(const std::uint8_t* bytes, std::size_t size) {
    return afterStartOfImage(bytes, size) != 0;
}

std::string JpegBounds::check(const std::uint8_t* bytes, std::size_t size) {
    std::size_t at = afterStartOfImage(bytes, size);
    if (at == 0) return "not a JPEG";
    while (at < size) {
        if (bytes[at] != 0xFF) { // padding between segments: the decoder scans on, and so do we
            ++at;
            continue;
        }
        while (at < size && bytes[at] == 0xFF) ++at;
        if (at >= size) break;
        const std::uint8_t marker = bytes[at++];
        if (marker == kEndOfImage) break;
        if (standalone(marker)) continue;
        if (size - at < 2) break;
        const std::size_t length = (std::size_t{bytes[at]} << 8) | bytes[at + 1];
        if (length < 2) break;
        std::size_t next = length;
        if (marker == kDefineHuffman) {
            std::size_t used = 0;
            if (std::string fault = checkHuffmanTables(bytes + at + 2, length - 2, size - at - 2, used);
                !fault.empty())
                return fault;
            next = 2 + used; // the decoder goes on from where its reading stopped
        }
        if (next > size - at) break;
        at += next;
        if (marker == kStartOfScan) at = skipScan(bytes, size, at);
    }
    return {};
}

} // namespace mk
