#include "TextureCache.h"

#include <algorithm>

#include "platform/render/TextureRegistry.h"

namespace mk {
namespace {

// dst (w/2 by h/2, at least 1) as the mean of each 2x2 block of src, the last row or column
// standing in for a missing one
void halve(const std::uint8_t* src, int w, int h, std::uint8_t* dst) {
    const int dw = std::max(1, w / 2), dh = std::max(1, h / 2);
    for (int y = 0; y < dh; ++y) {
        const std::uint8_t* r0 = src + static_cast<std::size_t>(std::min(2 * y, h - 1)) * w * 4;
        const std::uint8_t* r1 = src + static_cast<std::size_t>(std::min(2 * y + 1, h - 1)) * w * 4;
        for (int x = 0; x < dw; ++x) {
            const int x0 = std::min(2 * x, w - 1) * 4, x1 = std::min(2 * x + 1, w - 1) * 4;
            for (int c = 0; c < 4; ++c)
                *dst++ =
                    static_cast<std::uint8_t>((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
        }
    }
}

} // namespace

// The smaller levels are made here rather than by glGenerateMipmap: a software GL makes them
// by drawing, with shaders it compiles when first asked, which was a large part of the first
// frame's time.
void TextureCache::upload(GLuint name, int w, int h, const std::uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // registry rows run bottom to top, which is GL's own order
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const std::uint8_t* above = rgba;
    for (int level = 1; w > 1 || h > 1; ++level) {
        std::vector<std::uint8_t>& out = level % 2 ? mipA_ : mipB_;
        const int dw = std::max(1, w / 2), dh = std::max(1, h / 2);
        out.resize(static_cast<std::size_t>(dw) * dh * 4);
        halve(above, w, h, out.data());
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, dw, dh, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        above = out.data();
        w = dw;
        h = dh;
    }
    // tiled ground seen at a slant shimmers without mipmaps
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

TextureCache::TextureCache() {
    glGenTextures(1, &white_);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    upload(white_, 1, 1, px);
}

TextureCache::~TextureCache() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.name);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::get(Texture t) {
    if (t.isNull()) return white_;
    const TextureData* data = TextureRegistry::current().get(t);
    if (!data || data->width <= 0 || data->height <= 0) return white_;
    Entry& e = entries_[t.id];
    if (e.name == 0) glGenTextures(1, &e.name);
    // A reload goes into the same name, so names handed out earlier stay valid; it also changes
    // the current GL_TEXTURE_2D binding.
    if (e.version != data->version) {
        upload(e.name, data->width, data->height, data->rgba.data());
        e.version = data->version;
    }
    return e.name;
}

} // namespace mk
