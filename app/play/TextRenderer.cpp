/*
 * Bakes a font face into a one-channel atlas on a worker thread and turns strings into triangles
 * that sample it. The constructor starts the bake; the first ok() waits for it and makes the
 * texture, so that call needs a current GL context. layout() goes through ok() itself before it
 * decodes, breaks and places the text. The scratch vectors are mutable and shared, so const calls
 * must not overlap.
 */
#include "TextRenderer.h"

#include <stb/stb_truetype.h>

#include "platform/core/Log.h"

namespace mk {

TextRenderer::TextRenderer(const std::vector<std::filesystem::path>& candidates) : metrics_(candidates) {
    if (!metrics_.ok()) {
        Log::error("No usable font file found (install fonts-dejavu-core); text will not be drawn");
        return;
    }
    // the bake is all the CPU's: it runs beside the GL driver's start and the first scene
    baking_ = std::async(std::launch::async, [this] { return bake(); });
    lines_.reserve(16);
    codepoints_.reserve(256);
}

TextRenderer::Baked TextRenderer::bake() const {
    Baked out;
    out.pixels.resize(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_bakedchar> baked(kCount);
    const unsigned char* font = metrics_.data().data();
    if (stbtt_BakeFontBitmap(font, stbtt_GetFontOffsetForIndex(font, 0), kBakedSize, out.pixels.data(),
                             kAtlasSize, kAtlasSize, kFirst, kCount, baked.data()) == 0) {
        // Empty pixels are how ok() learns that the bake failed.
        out.pixels.clear();
        return out;
    }
    out.glyphs.reserve(kCount);
    for (const auto& b : baked)
        out.glyphs.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                              static_cast<float>(b.y1), b.xoff, b.yoff});
    return out;
}

bool TextRenderer::ok() const {
    if (!baking_.valid()) return atlas_ != 0;
    // get() empties the future, so later calls take the branch above; after a failed bake atlas_
    // stays 0 and the error is logged just once.
    Baked baked = baking_.get();
    if (baked.pixels.empty()) {
        Log::error("The font did not fit its atlas; text will not be drawn");
        return false;
    }
    glyphs_ = std::move(baked.glyphs);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 baked.pixels.data());
    // Only level 0 exists, and GL's default minifying filter wants mipmaps, without which the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// baking_ is declared after metrics_ and so destroyed first; a future from std::async waits there
// for its worker, so bake() never outlives the font data it reads.
TextRenderer::~TextRenderer() {
    if (atlas_) glDeleteTextures(1, &atlas_);
}

// The index is cp - 32: 'A' (65) gives 33, and a code outside 32 to 255 becomes '?' at 31. Needs
// an ok() that succeeded, as glyphs_ is empty before.
const TextRenderer::Glyph& TextRenderer::glyph(std::uint32_t cp) const {
    if (cp < kFirst || cp >= static_cast<std::uint32_t>(kFirst + kCount)) cp = '?';
    return glyphs_[cp - kFirst];
}

void TextRenderer::layout(std::string_view text, float pixelSize, Rect rect, TextAnchor anchor, Color color,
                          std::vector<UiVertex>& out) const {
    if (!ok() || text.empty() || pixelSize <= 0) return;
    const float scale = pixelSize / kBakedSize;
    FontMetrics::decode(text, codepoints_);
    metrics_.breakLines(codepoints_, pixelSize, rect.width, lines_);
    const float lineHeight = metrics_.lineHeight(pixelSize);
    // The gap after the last line is left out, or centred and lower text would sit too high.
    const float blockHeight = lineHeight * static_cast<float>(lines_.size()) - metrics_.lineGap() * pixelSize;
    const int column = static_cast<int>(anchor) % 3; // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(anchor) / 3;    // 0 upper, 1 middle, 2 lower
    float top = rect.yMax();
    if (row == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
    if (row == 2) top = rect.y + blockHeight;
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const FontMetrics::Line& line = lines_[l];
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) x = rect.xMax() - line.width;
        const float baseline = top - metrics_.ascent() * pixelSize - lineHeight * static_cast<float>(l);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = glyph(codepoints_[i]);
            const float x0 = x + g.xoff * scale;
            const float x1 = x0 + (g.x1 - g.x0) * scale;
            // yoff is negative above the baseline: -36 at scale 0.5 puts the top edge 18 pixels
            // over it.
            const float y1 = baseline - g.yoff * scale; // top edge, y up
            const float y0 = y1 - (g.y1 - g.y0) * scale;
            // Atlas rows run top down while y runs up, so the lower corners take g.y1.
            const UiVertex a{x0, y0, g.x0 * inv, g.y1 * inv, color.r, color.g, color.b, color.a};
            const UiVertex b{x0, y1, g.x0 * inv, g.y0 * inv, color.r, color.g, color.b, color.a};
            const UiVertex c{x1, y1, g.x1 * inv, g.y0 * inv, color.r, color.g, color.b, color.a};
            const UiVertex d{x1, y0, g.x1 * inv, g.y1 * inv, color.r, color.g, color.b, color.a};
            out.insert(out.end(), {a, b, c, a, c, d});
            x += metrics_.advance(codepoints_[i]) * pixelSize;
        }
    }
}

} // namespace mk
