#pragma once
#include <cstdint>
#include <epoxy/gl.h>
#include <filesystem>
#include <future>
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
    /// Loads the first font file of `candidates` that exists and bakes its atlas on a worker,
    /// beside what the launch does meanwhile; without one, text is not drawn (logged).
    explicit TextRenderer(const std::vector<std::filesystem::path>& candidates);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// True once the atlas is there to draw with; the first call waits for the bake and uploads it.
    bool ok() const;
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
    struct Baked {
        std::vector<unsigned char> pixels; // empty: the face did not fit
        std::vector<Glyph> glyphs;
    };
    Baked bake() const;

    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakedSize = 48;
    static constexpr int kFirst = 32;
    static constexpr int kCount = 224;
    FontMetrics metrics_;
    mutable std::future<Baked> baking_; // valid until the atlas is uploaded
    mutable std::vector<Glyph> glyphs_;
    mutable GLuint atlas_ = 0;
    mutable std::vector<FontMetrics::Line> lines_;
    mutable std::vector<std::uint32_t> codepoints_;
};

} // namespace mk
