/*
 * Turns text into textured triangles using a font atlas baked once at start-up. The constructor
 * loads the first readable font, bakes a fixed range of characters and uploads them as a
 * one-channel texture. Layout decodes the text, breaks it into lines and appends six vertices per
 * character for the caller to draw. The decoded text and the lines live in buffers reused between
 * calls, so one object must not lay out two texts at the same time.
 */
#include "TextRenderer.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/core/Log.h"

namespace mk {
namespace {

// Reads UTF-8 into code points; anything the atlas lacks becomes '?'.
void decode(std::string_view s, std::vector<std::uint32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // A question mark stands unless a branch below decodes the character. Three and four byte
        // sequences set just the length, so each gives one mark instead of several.
        std::uint32_t cp = '?';
        std::size_t len = 1;
        if (c < 0x80)
            cp = c;
        else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            // Joins five bits of the first byte with six of the second: C3 A9 gives (3 << 6) |
            // 0x29 = 0xE9, the letter é.
            cp = ((c & 0x1fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3fu);
            len = 2;
        } else if ((c >> 4) == 0xe)
            len = 3;
        else if ((c >> 3) == 0x1e)
            len = 4;
        out.push_back(cp);
        i += len;
    }
}

} // namespace

TextRenderer::TextRenderer(const std::vector<std::filesystem::path>& candidates) {
    std::vector<unsigned char> font;
    for (const auto& path : candidates) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        font.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // An empty file counts as unusable and the next candidate is tried.
        if (!font.empty()) break;
    }
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        Log::error("No usable font file found (install fonts-dejavu-core); text will not be drawn");
        return;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    ascent_ = static_cast<float>(ascent) * scale;
    // stb_truetype gives the descent as a negative number, which is why layout subtracts it to get
    // the line height.
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;

    std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_bakedchar> baked(kCount);
    if (stbtt_BakeFontBitmap(font.data(), 0, kBakedSize, pixels.data(), kAtlasSize, kAtlasSize, kFirst,
                             kCount, baked.data()) == 0) {
        Log::error("The font did not fit its atlas; text will not be drawn");
        return;
    }
    glyphs_.reserve(kCount);
    for (const auto& b : baked)
        glyphs_.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                           static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance});
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Atlas rows are single bytes packed tightly, so GL must not assume its default alignment of
    // four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    lines_.reserve(16);
    codepoints_.reserve(256);
}

TextRenderer::~TextRenderer() {
    if (atlas_) glDeleteTextures(1, &atlas_);
}

// Needs a baked font: glyphs_ is empty if the constructor gave up, and the index would then be out
// of range.
const TextRenderer::Glyph& TextRenderer::glyph(std::uint32_t cp) const {
    if (cp < kFirst || cp >= static_cast<std::uint32_t>(kFirst + kCount)) cp = '?';
    return glyphs_[cp - kFirst];
}

float TextRenderer::advanceOf(std::uint32_t cp) const {
    return glyph(cp).advance;
}

// Stores lines as half-open ranges of codepoints_ with their widths. With 10 pixel characters and
// a limit of 50, "abc def" passes the limit at e: the first line is abc, 30 wide, and the next
// starts at d. A word wider than the limit is not split, as there is no space to break at.
void TextRenderer::breakLines(float scale, float maxWidth) const {
    lines_.clear();
    std::size_t begin = 0, lastSpace = SIZE_MAX;
    float width = 0, widthAtSpace = 0;
    for (std::size_t i = 0; i < codepoints_.size(); ++i) {
        const std::uint32_t cp = codepoints_[i];
        if (cp == '\n') {
            lines_.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (cp == ' ') {
            lastSpace = i;
            // Taken before the space's own advance is added, so a trailing space does not shift
            // centred or right-aligned lines.
            widthAtSpace = width;
        }
        width += advanceOf(cp) * scale;
        // wrap at the last space once a word runs past the rect
        if (width > maxWidth && lastSpace != SIZE_MAX && lastSpace > begin) {
            lines_.push_back({begin, lastSpace, widthAtSpace});
            begin = lastSpace + 1;
            width = 0;
            // The characters after the break have been read already, so their width is added up
            // again for the new line.
            for (std::size_t j = begin; j <= i; ++j) width += advanceOf(codepoints_[j]) * scale;
            lastSpace = SIZE_MAX;
        }
    }
    // The last line has no break to end it. After a final newline it is empty but still counts
    // towards the height.
    lines_.push_back({begin, codepoints_.size(), width});
}

// Appends to out without clearing it, so several texts can share one vertex list. Coordinates have
// y pointing up.
void TextRenderer::layout(std::string_view text, float pixelSize, Rect rect, TextAnchor anchor, Color color,
                          std::vector<UiVertex>& out) const {
    if (!ok() || text.empty() || pixelSize <= 0) return;
    const float scale = pixelSize / kBakedSize;
    decode(text, codepoints_);
    breakLines(scale, rect.width);
    const float lineHeight = (ascent_ - descent_ + lineGap_) * scale;
    // The gap belongs between lines, so the last one is taken off: with ascent 20, descent -5 and
    // gap 2, two lines take 2 * 27 - 2 = 52.
    const float blockHeight = lineHeight * static_cast<float>(lines_.size()) - lineGap_ * scale;
    // The anchor's values must run row by row, three to a row: 5 gives column 2 and row 1, right
    // and middle.
    const int column = static_cast<int>(anchor) % 3; // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(anchor) / 3;    // 0 upper, 1 middle, 2 lower
    float top = rect.yMax();
    // Centres the block: in a rect 100 high, a block of 52 starts 76 above the bottom, leaving 24
    // on both sides.
    if (row == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
    if (row == 2) top = rect.y + blockHeight;
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) x = rect.xMax() - line.width;
        const float baseline = top - ascent_ * scale - lineHeight * static_cast<float>(l);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = glyph(codepoints_[i]);
            const float x0 = x + g.xoff * scale;
            const float x1 = x0 + (g.x1 - g.x0) * scale;
            // yoff counts downwards from the baseline and is negative for parts above it, so
            // subtracting it moves up.
            const float y1 = baseline - g.yoff * scale; // top edge, y up
            const float y0 = y1 - (g.y1 - g.y0) * scale;
            // The atlas stores its top row first, so the smaller v, from g.y0, belongs to the
            // upper corners.
            const UiVertex a{x0, y0, g.x0 * inv, g.y1 * inv, color.r, color.g, color.b, color.a};
            const UiVertex b{x0, y1, g.x0 * inv, g.y0 * inv, color.r, color.g, color.b, color.a};
            const UiVertex c{x1, y1, g.x1 * inv, g.y0 * inv, color.r, color.g, color.b, color.a};
            const UiVertex d{x1, y0, g.x1 * inv, g.y1 * inv, color.r, color.g, color.b, color.a};
            out.insert(out.end(), {a, b, c, a, c, d});
            x += g.advance * scale;
        }
    }
}

} // namespace mk
