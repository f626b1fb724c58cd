// Any bytes as a picture (a downloaded ad image, a texture file): no crash, nothing over the pixel
// cap, and a picture it gives has its pixels, four bytes each, for its size.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/render/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A cap a fuzzer's memory limit can hold: 16 M pixels are 64 MB of pixels.
    constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 24;
    std::string why;
    const auto image = mk::ImageDecoder::decode(data, size, kMaxPixels, &why);
    if (!image) {
        if (why.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    if (image->width < 1 || image->height < 1) std::abort();
    const auto pixels = static_cast<std::uint64_t>(image->width) * static_cast<std::uint64_t>(image->height);
    if (pixels > kMaxPixels || image->rgba.size() != pixels * 4) std::abort();
    return 0;
}
