#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace mk {

/// Checks a PNG's structure before the decoder sees it. The decoder trusts a chunk's length
/// (and reserves it) and inflates the image data for as long as the stream runs, so a file of
/// a few hundred bytes can make it reserve gigabytes while claiming a small picture. Here every
/// chunk must lie inside the file and the image data must inflate to no more than the header's
/// size calls for.
class PngBounds {
public:
    /// True for bytes that start with the PNG signature.
    static bool isPng(const std::uint8_t* bytes, std::size_t size);
    /// Empty when the PNG keeps within its bounds, else why not.
    static std::string check(const std::uint8_t* bytes, std::size_t size);
    /// The bytes of filtered scan lines a picture of this header decompresses to (all seven
    /// passes when interlaced); 0 for a header no decoder takes.
    static std::uint64_t rawSize(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType,
                                 bool interlaced);
};

} // namespace mk
