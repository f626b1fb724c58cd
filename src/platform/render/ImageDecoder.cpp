#include "platform/render/ImageDecoder.h"

#include <stb/stb_image.h>

#include "platform/render/JpegBounds.h"
#include "platform/render/PngBounds.h"

namespace mk {

std::optional<ImageDecoder::Pixels> ImageDecoder::decode(const std::uint8_t* bytes, std::size_t size,
                                                         std::uint64_t maxPixels, std::string* why) {
    const auto fail = [why](std::string text) -> std::optional<Pixels> {
        if (why) *why = std::move(text);
        return std::nullopt;
    };
    if (size == 0 || size >= (1u << 30)) return fail("not an image");
    const int length = static_cast<int>(size);
    // The decoder trusts what a file claims of its own structure, so both kinds are walked
    // first: a JPEG's tables before even its header is read (the header reader builds them), a
    // PNG's chunks once its size is known to be under the cap (so a huge one is not inflated).
    if (JpegBounds::isJpeg(bytes, size)) {
        if (std::string fault = JpegBounds::check(bytes, size); !fault.empty()) return fail(std::move(fault));
    }
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(bytes, length, &w, &h, &n) || w <= 0 || h <= 0) return fail("not an image");
    const std::uint64_t pixels = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
    if (pixels > maxPixels)
        return fail("the image is " + std::to_string(w) + " x " + std::to_string(h) +
                    " pixels, over the cap of " + std::to_string(maxPixels) + " pixels");
    if (PngBounds::isPng(bytes, size)) {
        if (std::string fault = PngBounds::check(bytes, size); !fault.empty()) return fail(std::move(fault));
    }
    stbi_set_flip_vertically_on_load_thread(1);
    unsigned char* data = stbi_load_from_memory(bytes, length, &w, &h, &n, 4);
    if (!data) return fail("the image could not be decoded");
    Pixels out{w, h, std::vector<std::uint8_t>(data, data + pixels * 4)};
    stbi_image_free(data);
    return out;
}

} // namespace mk
