/*
 * Keeps RGBA pixel buffers and the sprites cut from them in two growing lists and resolves handles
 * back to entries. addSolid and addEncoded each build a buffer and end in add, which checks its
 * size and gives out the handle. Entries are not erased, so a handle stays good for the registry's
 * life, while a pointer from get can dangle once a later add makes the list reallocate. The
 * Texture and Sprite accessors look themselves up in the current registry and fall back to zero or
 * empty values.
 */
#include "platform/render/TextureRegistry.h"

#include <stb/stb_image.h>

#include "platform/core/Log.h"
#include "platform/core/Program.h"

namespace mk {

namespace {
// Sprite::name() returns a reference, so its fallback for an unknown sprite needs storage that
// outlives the call.
const std::string kEmpty;
}

TextureRegistry& TextureRegistry::current() {
    return Program::current().system<TextureRegistry>();
}

Texture TextureRegistry::add(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
    // Both sides are widened before multiplying, so the product is not computed in int; a 2 x 3
    // image needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::error("Texture " + name + ": pixel data does not match " + std::to_string(width) + "x" +
                   std::to_string(height));
        return {};
    }
    textures_.push_back({std::move(name), width, height, std::move(rgba), 1});
    // Read after the push, so the first texture gets id 1 and 0 stays free for the null handle.
    return Texture{static_cast<std::uint32_t>(textures_.size())};
}

Texture TextureRegistry::addSolid(std::string name, int width, int height, Color c) {
    // Adding 0.5 rounds to nearest instead of truncating: 0.5 gives 127.5 + 0.5 = 128, and 1.0
    // gives 255.5, cut to 255.
    auto byte = [](float v) { return static_cast<std::uint8_t>(math::clamp01(v) * 255.0f + 0.5f); };
    // A negative side counts as 0, which gives an empty buffer that add then rejects.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width > 0 ? width : 0) *
                                 static_cast<std::size_t>(height > 0 ? height : 0) * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = byte(c.r);
        px[i + 1] = byte(c.g);
        px[i + 2] = byte(c.b);
        px[i + 3] = byte(c.a);
    }
    return add(std::move(name), width, height, std::move(px));
}

Texture TextureRegistry::addEncoded(std::string name, const std::uint8_t* bytes, std::size_t size) {
    int w = 0, h = 0, n = 0;
    // The flip makes the decoder deliver the bottom-to-top rows that TextureData holds.
    stbi_set_flip_vertically_on_load(1);
    // The decoder takes its length as an int, hence the upper bound; the final 4 forces RGBA
    // whatever channel count the image has.
    unsigned char* data = size > 0 && size < (1u << 30)
                              ? stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4)
                              : nullptr;
    if (!data) {
        Log::error("Texture " + name + ": image could not be decoded");
        return {};
    }
    std::vector<std::uint8_t> px(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return add(std::move(name), w, h, std::move(px));
}

bool TextureRegistry::replace(Texture t, int width, int height, std::vector<std::uint8_t> rgba) {
    if (t.isNull() || t.id > textures_.size()) return false;
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    // Sprites over this texture keep the rect they were made with, even when the size changes
    // here.
    TextureData& d = textures_[t.id - 1];
    d.width = width;
    d.height = height;
    d.rgba = std::move(rgba);
    ++d.version;
    return true;
}

const TextureData* TextureRegistry::get(Texture t) const {
    return t.isNull() || t.id > textures_.size() ? nullptr : &textures_[t.id - 1];
}

Texture TextureRegistry::findTexture(std::string_view name) const {
    // Names may repeat; the earliest entry wins.
    for (std::size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i].name == name) return Texture{static_cast<std::uint32_t>(i + 1)};
    return {};
}

Sprite TextureRegistry::addSprite(std::string name, Texture t) {
    // An unknown texture still registers a sprite, with a 0 x 0 rect.
    const TextureData* d = get(t);
    return addSprite(std::move(name), t,
                     Rect(0, 0, d ? static_cast<float>(d->width) : 0, d ? static_cast<float>(d->height) : 0));
}

Sprite TextureRegistry::addSprite(std::string name, Texture t, Rect rect) {
    sprites_.push_back({std::move(name), t, rect});
    return Sprite{static_cast<std::uint32_t>(sprites_.size())};
}

const SpriteData* TextureRegistry::get(Sprite s) const {
    return s.isNull() || s.id > sprites_.size() ? nullptr : &sprites_[s.id - 1];
}

Sprite TextureRegistry::findSprite(std::string_view name) const {
    for (std::size_t i = 0; i < sprites_.size(); ++i)
        if (sprites_[i].name == name) return Sprite{static_cast<std::uint32_t>(i + 1)};
    return {};
}

int Texture::width() const {
    const TextureData* d = TextureRegistry::current().get(*this);
    return d ? d->width : 0;
}
int Texture::height() const {
    const TextureData* d = TextureRegistry::current().get(*this);
    return d ? d->height : 0;
}
Texture Sprite::texture() const {
    const SpriteData* d = TextureRegistry::current().get(*this);
    return d ? d->texture : Texture{};
}
Rect Sprite::rect() const {
    const SpriteData* d = TextureRegistry::current().get(*this);
    return d ? d->rect : Rect{};
}
const std::string& Sprite::name() const {
    const SpriteData* d = TextureRegistry::current().get(*this);
    return d ? d->name : kEmpty;
}

} // namespace mk
