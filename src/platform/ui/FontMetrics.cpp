/*
 * Loads one font face and uses its advance widths to break text into lines and measure it. The
 * constructor walks a list of candidate files, stops at the first that parses, and keeps its
 * metrics scaled to a font size of one pixel, so later calls only multiply by the size asked for.
 * Measuring decodes UTF-8 into code points, splits those into lines, then takes the widest line
 * and the stacked height. Apart from the constructor, nothing here changes the object.
 */
#include "platform/ui/FontMetrics.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/RegularFile.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace mk {

const std::vector<std::filesystem::path>& FontMetrics::filesOf(TextFace face) {
    static const std::vector<std::filesystem::path> body = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    };
    static const std::vector<std::filesystem::path> display = [] {
        std::vector<std::filesystem::path> files = {
            "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
            "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-SemiBold.otf",
        };
        // The body list has to be initialised before this one, since its files are appended as the
        // fallback for the display face.
        files.insert(files.end(), body.begin(), body.end());
        return files;
    }();
    return face == TextFace::Display ? display : body;
}

FontMetrics::FontMetrics(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& path : candidates) {
        // a face the system lacks is the next one's turn; a FIFO, device or oversized file there is
        // skipped, not waited on, and worth a line
        std::string why;
        RegularFile::Fault fault = RegularFile::Fault::None;
        std::optional<std::vector<std::uint8_t>> read = RegularFile::read(path, kMaxFileBytes, why, &fault);
        if (!read) {
            if (fault != RegularFile::Fault::Missing)
                Log::warn("Font " + path.string() + " not read (" + why + ")");
            continue;
        }
        std::vector<unsigned char> bytes = std::move(*read);
        stbtt_fontinfo info;
        // An empty file gets -1 here so the parser never reads from an empty buffer; a negative
        // offset also means the bytes are no font. Index 0 picks the first face of a collection.
        const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) continue;
        // everything per pixel of font size; a size multiplies it
        const float scale = stbtt_ScaleForPixelHeight(&info, 1);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        ascent_ = static_cast<float>(ascent) * scale;
        descent_ = static_cast<float>(descent) * scale;
        lineGap_ = static_cast<float>(gap) * scale;
        // Filled only once a candidate has parsed, so an empty table means that no file was
        // usable, which is what ok() tests.
        advances_.resize(kCount);
        for (std::uint32_t i = 0; i < kCount; ++i) {
            int adv = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, static_cast<int>(kFirst + i), &adv, &bearing);
            advances_[i] = static_cast<float>(adv) * scale;
        }
        data_ = std::move(bytes);
        file_ = path;
        return;
    }
}

float FontMetrics::advance(std::uint32_t cp) const {
    // The table starts at code point 32, so '?' (63) reads entry 31. Control characters are
    // measured as '?' too.
    if (cp < kFirst || cp >= kFirst + kCount) cp = '?';
    return advances_.empty() ? 0 : advances_[cp - kFirst];
}

void FontMetrics::decode(std::string_view s, std::vector<std::uint32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = '?';
        std::size_t len = 1;
        if (c < 0x80)
            cp = c;
        else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            // Five bits of the lead byte and six of the next: 0xC3 0xA9 gives 3 * 64 + 41 = 233. A
            // lead byte that ends the string fails the length test above and becomes one '?'.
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

void FontMetrics::breakLines(const std::vector<std::uint32_t>& cps, float pixelSize, float maxWidth,
                             std::vector<Line>& out) const {
    out.clear();
    std::size_t begin = 0, lastSpace = SIZE_MAX;
    float width = 0, widthAtSpace = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const std::uint32_t cp = cps[i];
        if (cp == '\n') {
            out.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (cp == ' ') {
            // The width is saved before the space is added, so a line wrapped here does not count
            // it.
            lastSpace = i;
            widthAtSpace = width;
        }
        width += advance(cp) * pixelSize;
        // wrap at the last space once a word runs past the rect
        if (width > maxWidth && lastSpace != SIZE_MAX && lastSpace > begin) {
            out.push_back({begin, lastSpace, widthAtSpace});
            begin = lastSpace + 1;
            width = 0;
            // The word carried over is measured again from its first letter. With every advance 5
            // pixels and a limit of 22, "ab cd" reaches 25 at 'd': the line "ab" is stored with
            // width 10, and "cd" starts the next at 10.
            for (std::size_t j = begin; j <= i; ++j) width += advance(cps[j]) * pixelSize;
            lastSpace = SIZE_MAX;
        }
    }
    // Runs for empty text as well, so there is at least one line and an empty label still measures
    // one line high.
    out.push_back({begin, cps.size(), width});
}

Vec2 FontMetrics::measure(std::string_view text, float pixelSize, float maxWidth) const {
    std::vector<std::uint32_t> cps;
    std::vector<Line> lines;
    decode(text, cps);
    breakLines(cps, pixelSize, maxWidth, lines);
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    // the last line needs no gap under it
    const float height = lineHeight(pixelSize) * static_cast<float>(lines.size()) - lineGap_ * pixelSize;
    return {widest, height};
}

} // namespace mk
