#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/ui/Text.h"

namespace mk {

/// One TrueType or OpenType face read for its widths: how a text is broken into lines and how
/// much room it takes. The front end draws with the same numbers, so a label measured here
/// is the label on screen. Covers Latin-1; any other code point reads as '?'.
class FontMetrics {
public:
    struct Line {
        std::size_t begin, end; // code point indices, end exclusive
        float width;            // pixels at the size asked for
    };

    /// Loads the first file of `candidates` that holds a usable face; ok() is false with none.
    explicit FontMetrics(const std::vector<std::filesystem::path>& candidates);
    /// The files a face is looked for in, best first: the display face for titles, buttons and
    /// numbers, the body face for sentences. The display face falls back to the body's.
    static const std::vector<std::filesystem::path>& filesOf(TextFace face);

    bool ok() const { return !advances_.empty(); }
    /// The font file's bytes (what the front end bakes its atlas from) and the file they came from.
    const std::vector<unsigned char>& data() const { return data_; }
    const std::filesystem::path& file() const { return file_; }

    /// Per pixel of font size.
    float advance(std::uint32_t codepoint) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; } // below the baseline, negative
    float lineGap() const { return lineGap_; }
    float lineHeight(float pixelSize) const { return (ascent_ - descent_ + lineGap_) * pixelSize; }

    /// UTF-8 into code points, anything outside Latin-1 as '?'.
    static void decode(std::string_view s, std::vector<std::uint32_t>& out);
    /// Lines of `codepoints` at `pixelSize`, wrapped at the last space once a word runs past
    /// `maxWidth`; a newline always breaks. A single word wider than the room stays whole.
    void breakLines(const std::vector<std::uint32_t>& codepoints, float pixelSize, float maxWidth,
                    std::vector<Line>& out) const;
    /// Width of the widest line and height of the block of `text` at `pixelSize` in `maxWidth`.
    Vec2 measure(std::string_view text, float pixelSize, float maxWidth) const;

private:
    // Far above any face a desktop ships, so a huge file is refused rather than held in memory.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    static constexpr std::uint32_t kFirst = 32;
    static constexpr std::uint32_t kCount = 224;
    std::vector<unsigned char> data_;
    std::filesystem::path file_;
    std::vector<float> advances_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

} // namespace mk
