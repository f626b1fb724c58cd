/*
 * Turns registry textures into GL texture names: each gets its name on first request, and its
 * pixels are uploaded again when the registry's version differs from the last one uploaded. Null,
 * unknown or empty textures resolve to one white pixel, so such shapes show their plain colour.
 * The cache owns the names and needs the GL context current from construction to destruction.
 */
#include "TextureCache.h"

#include "platform/render/TextureRegistry.h"

namespace mk {
namespace {

void upload(GLuint name, int w, int h, const std::uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // registry rows run bottom to top, which is GL's own order
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // tiled ground seen at a slant shimmers without mipmaps
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

} // namespace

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
