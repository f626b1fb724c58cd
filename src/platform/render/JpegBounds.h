#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace mk {

/// Checks a JPEG's Huffman tables before the decoder sees them: the decoder writes a table's
/// code sizes into room for 256 and trusts the counts, so a table of more codes writes past it.
class JpegBounds {
public:
    /// True for bytes that start with a JPEG's start-of-image marker (after any fill bytes).
    static bool isJpeg(const std::uint8_t* bytes, std::size_t size);
    /// Empty when every Huffman table keeps within its bounds, else why not. What else is
    /// wrong with the file is left for the decoder to refuse.
    static std::string check(const std::uint8_t* bytes, std::size_t size);
};

} // namespace mk
