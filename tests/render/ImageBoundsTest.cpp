#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

#include "platform/render/ImageDecoder.h"
#include "platform/render/JpegBounds.h"
#include "platform/render/PngBounds.h"

namespace mk {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(Bytes& out, const char* type, const Bytes& data, std::uint32_t claimed) {
    put32(out, claimed);
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out,
          static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    chunk(out, type, data, static_cast<std::uint32_t>(data.size()));
}

Bytes deflated(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

/// An 8-bit RGBA PNG of w × h whose image data inflates to `rawBytes` filtered bytes.
Bytes png(std::uint32_t w, std::uint32_t h, std::size_t rawBytes) {
    Bytes out{137, 80, 78, 71, 13, 10, 26, 10};
    Bytes header;
    put32(header, w);
    put32(header, h);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", deflated(Bytes(rawBytes, 0)));
    chunk(out, "IEND", {});
    return out;
}

TEST(PngBounds, APngThatKeepsToItsHeaderDecodesAndOnesThatClaimMoreAreRefusedBeforeDecoding) {
    // 4 × 4 RGBA: four lines of a filter byte and 16 pixel bytes
    const Bytes fits = png(4, 4, 4 * 17);
    std::string why;
    const auto image = ImageDecoder::decode(fits.data(), fits.size(), 1 << 20, &why);
    ASSERT_TRUE(image) << why;
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->rgba.size(), 4u * 4u * 4u);

    // a few hundred bytes that inflate to 64 MB for a 4 × 4 picture
    const Bytes bomb = png(4, 4, 64u << 20);
    EXPECT_LT(bomb.size(), 100'000u);
    EXPECT_FALSE(ImageDecoder::decode(bomb.data(), bomb.size(), 1 << 20, &why));
    EXPECT_NE(why.find("inflates past the 68 bytes"), std::string::npos) << why;

    // a chunk whose length runs past the file's end: the decoder would reserve it
    Bytes claims{137, 80, 78, 71, 13, 10, 26, 10};
    Bytes header;
    put32(header, 4);
    put32(header, 128);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(claims, "IHDR", header);
    chunk(claims, "zTXt", Bytes(16, 1), 0x7fff0000u);
    EXPECT_FALSE(ImageDecoder::decode(claims.data(), claims.size(), 1 << 20, &why));
    EXPECT_NE(why.find("past the file's end"), std::string::npos) << why;

    Bytes cut = fits;
    cut.resize(cut.size() - 5);
    EXPECT_FALSE(PngBounds::check(cut.data(), cut.size()).empty());
}

TEST(PngBounds, TheRawSizeCountsAFilterByteALineAndEveryPassOfAnInterlacedPicture) {
    struct Case {
        std::uint32_t w, h;
        int depth, colour;
        bool interlaced;
        std::uint64_t bytes;
    } cases[] = {
        {4, 4, 8, 6, false, 4 * 17},                      // RGBA
        {3, 2, 1, 0, false, 2 * 2},                       // 3 one-bit grey pixels fit one byte a line
        {1, 1, 16, 2, false, 1 + 6},                      // 16-bit RGB
        {1, 1, 8, 6, true, 1 + 4},                        // only the first pass holds the pixel
        {8, 8, 8, 0, true, 2 + 2 + 3 + 6 + 10 + 20 + 36}, // the seven passes of 8 × 8 grey
        {4, 4, 8, 5, false, 0},                           // no such colour type
    };
    for (const Case& c : cases)
        EXPECT_EQ(PngBounds::rawSize(c.w, c.h, c.depth, c.colour, c.interlaced), c.bytes)
            << c.w << "x" << c.h << " depth " << c.depth << " colour " << c.colour;
}

TEST(JpegBounds, AHuffmanTableOfMoreThan256CodesIsRefusedAlsoWhenTheFileEndsInsideIt) {
    std::string why;
    // a table whose sixteen counts add to 300, whole in the file
    Bytes whole{0xFF, 0xD8, 0xFF, 0xC4};
    Bytes table{0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 100};
    table.resize(table.size() + 300, 7);
    const std::size_t length = table.size() + 2;
    whole.push_back(static_cast<std::uint8_t>(length >> 8));
    whole.push_back(static_cast<std::uint8_t>(length & 0xFF));
    whole.insert(whole.end(), table.begin(), table.end());
    whole.insert(whole.end(), {0xFF, 0xD9});
    EXPECT_FALSE(ImageDecoder::decode(whole.data(), whole.size(), 1 << 20, &why));
    EXPECT_NE(why.find("300 codes, over 256"), std::string::npos) << why;

    // the fuzzer's find: a table claiming 53 KB in a 23-byte file, its counts over 256
    const Bytes cut{0xff, 0xd8, 0xff, 0xff, 0xff, 0xc4, 0xd2, 0x17, 0x01, 0x00, 0xf0, 0x60,
                    0x00, 0x00, 0xff, 0xff, 0xeb, 0xda, 0xff, 0xff, 0x5a, 0xa0, 0x29};
    EXPECT_NE(JpegBounds::check(cut.data(), cut.size()).find("over 256"), std::string::npos);

    // the same table behind padding after a segment, which the decoder scans past
    Bytes padded{0xFF, 0xD8, 0xFF, 0xEB, 0x00, 0x04, 1, 2, 0x36, 0xE9};
    padded.insert(padded.end(), whole.begin() + 2, whole.end());
    EXPECT_NE(JpegBounds::check(padded.data(), padded.size()).find("over 256"), std::string::npos);

    // a segment too short for a table: the decoder reads the table on past its end
    const Bytes shortSegment{0xff, 0xd8, 0xff, 0xc4, 0x00, 0x0b, 0x00, 0x00, 0x00,
                             0x00, 0x00, 0x00, 0x05, 0xff, 0xff, 0xff, 0x00};
    EXPECT_NE(JpegBounds::check(shortSegment.data(), shortSegment.size()).find("over 256"),
              std::string::npos);

    // fill bytes before the start of the image, which the decoder skips
    Bytes filled{0xFF, 0xFF};
    filled.insert(filled.end(), whole.begin() + 1, whole.end());
    EXPECT_NE(JpegBounds::check(filled.data(), filled.size()).find("over 256"), std::string::npos);

    // a table of 256 codes is within bounds
    Bytes full{0xFF, 0xD8, 0xFF, 0xC4, 0x01, 0x13, 0x00, 0, 0, 0, 0, 0, 0, 0, 1, 255};
    full.insert(full.end(), {0, 0, 0, 0, 0, 0, 0});
    full.resize(full.size() + 256, 3);
    EXPECT_EQ(JpegBounds::check(full.data(), full.size()), "");
}

} // namespace
} // namespace mk
