#pragma once
#include <cstdint>
#include <epoxy/gl.h>
#include <filesystem>
#include <string_view>
#include <vector>

#include "UiVertex.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Text.h"

namespace mk {

/// Lays out and draws text with one face baked into an alpha atlas (Latin-1); the lines and
/// widths are the face's FontMetrics, so what is measured headless is what is drawn.
class TextRenderer {
public:
    /// Loads the first font file of `candidates` that exists; without one, text is not drawn (logged).
    explicit TextRenderer(const std::vector<std::filesystem::path>& candidates);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ok() const { return atlas_ != 0; }
    /// The atlas texture: the glyph coverage is in its red channel.
    GLuint atlas() const { return atlas_; }
    /// Appends triangles for `text` at `pixelSize`, wrapped to and placed in `rect` (pixels).
    void layout(std::string_view text, float pixelSize, Rect rect, TextAnchor anchor, Color color,
                std::vector<UiVertex>& out) const;

private:
    struct Glyph {
        float x0, y0, x1, y1; // atlas pixels
        float xoff, yoff;     // baked pixels, y down
    };
    const Glyph& glyph(std::uint32_t codepoint) const;

    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakedSize = 48;
    static constexpr int kFirst = 32;
    static constexpr int kCount = 224;
    FontMetrics metrics_;
    std::vector<Glyph> glyphs_;
    GLuint atlas_ = 0;
    mutable std::vector<FontMetrics::Line> lines_;
    mutable std::vector<std::uint32_t> codepoints_;
};

} // namespace mk
