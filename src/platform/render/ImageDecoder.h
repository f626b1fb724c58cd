#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mk {

/// PNG and JPEG bytes to RGBA pixels, bottom row first (as textures take them). Safe on any
/// thread. The header is read first, so a picture over the pixel cap is refused before a
/// single pixel is decoded (a small file can claim a huge picture).
class ImageDecoder {
public:
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    /// The picture, or nullopt with `why` set: not an image, or over `maxPixels` (width × height).
    static std::optional<Pixels> decode(const std::uint8_t* bytes, std::size_t size, std::uint64_t maxPixels,
                                        std::string* why = nullptr);
};

} // namespace mk
