/*
 * Keeps textures and sprites in two growing lists and hands out small numeric handles, an entry's
 * index plus one, so 0 stays free for none. Pixels given whole, as one colour or encoded all end
 * in add(), which checks their size and reuses an identical entry. Nothing here removes an entry,
 * so an id stays good for the registry's life while its pixels may change through replace() or
 * editPixels(). The Texture and Sprite accessors look their handle up in the current program's
 * registry at every call.
 */
#include "platform/render/TextureRegistry.h"

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/render/ImageDecoder.h"

namespace mk {

namespace {
// Sprite::name() returns a reference, so its answer for an unknown sprite must outlive the call.
const std::string kEmpty;
}

TextureRegistry& TextureRegistry::current() {
    return Program::current().system<TextureRegistry>();
}

Texture TextureRegistry::add(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
    // The product is taken in size_t, so large dimensions do not overflow int; a 2x2 image must
    // bring 2 * 2 * 4 = 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::error("Texture " + name + ": pixel data does not match " + std::to_string(width) + "x" +
                   std::to_string(height));
        return {};
    }
    // a scene built again (every level load) adds its made-up images again: the same name and
    // pixels are the texture already held, so a long session does not keep a copy a load
    for (std::size_t i = 0; i < textures_.size(); ++i) {
        const TextureData& d = textures_[i];
        // The cheap tests come first, so pixels are compared only when size and name agree. After
        // a replace() with other pixels the entry no longer matches, and adding the original again
        // makes a second entry of the same name.
        if (d.width == width && d.height == height && d.name == name && d.rgba == rgba)
            return Texture{static_cast<std::uint32_t>(i + 1)};
    }
    textures_.push_back({std::move(name), width, height, std::move(rgba), 1});
    return Texture{static_cast<std::uint32_t>(textures_.size())};
}

Texture TextureRegistry::addSolid(std::string name, int width, int height, Color c) {
    // Clamping keeps the cast in range, and the added half rounds to nearest: 0.5 gives 127.5 +
    // 0.5 = 128, and 1 gives 255.
    auto byte = [](float v) { return static_cast<std::uint8_t>(math::clamp01(v) * 255.0f + 0.5f); };
    // A size of zero or less becomes an empty buffer rather than a huge one, and add() then logs
    // and refuses it.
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
    // The game's own pictures: no cap beyond what a texture can be.
    constexpr std::uint64_t kAnySize = std::uint64_t{1} << 32;
    auto image = ImageDecoder::decode(bytes, size, kAnySize);
    if (!image) {
        Log::error("Texture " + name + ": image could not be decoded");
        return {};
    }
    return add(std::move(name), image->width, image->height, std::move(image->rgba));
}

bool TextureRegistry::replace(Texture t, int width, int height, std::vector<std::uint8_t> rgba) {
    if (t.isNull() || t.id > textures_.size()) return false;
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    TextureData& d = textures_[t.id - 1];
    d.width = width;
    d.height = height;
    d.rgba = std::move(rgba);
    // The id stays the same, so the version is what tells a holder that the pixels are new.
    // Sprites on this texture keep the rect they were made with.
    ++d.version;
    return true;
}

std::span<std::uint8_t> TextureRegistry::editPixels(Texture t, int width, int height) {
    if (t.isNull() || t.id > textures_.size() || width <= 0 || height <= 0) return {};
    TextureData& d = textures_[t.id - 1];
    d.width = width;
    d.height = height;
    d.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Counted at the call, before the caller has written anything, and even when the size stays
    // the same.
    ++d.version;
    return d.rgba;
}

// The pointer goes into the list itself, so adding a texture can leave it dangling; fetch it again
// rather than keep it.
const TextureData* TextureRegistry::get(Texture t) const {
    return t.isNull() || t.id > textures_.size() ? nullptr : &textures_[t.id - 1];
}

// Names need not be unique; the earliest entry wins.
Texture TextureRegistry::findTexture(std::string_view name) const {
    for (std::size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i].name == name) return Texture{static_cast<std::uint32_t>(i + 1)};
    return {};
}

Sprite TextureRegistry::addSprite(std::string name, Texture t) {
    const TextureData* d = get(t);
    return addSprite(std::move(name), t,
                     Rect(0, 0, d ? static_cast<float>(d->width) : 0, d ? static_cast<float>(d->height) : 0));
}

Sprite TextureRegistry::addSprite(std::string name, Texture t, Rect rect) {
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const SpriteData& d = sprites_[i];
        if (d.texture == t && d.rect == rect && d.name == name)
            return Sprite{static_cast<std::uint32_t>(i + 1)};
    }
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
// For a known sprite the reference goes into the registry's list, so copy the name if it must last
// beyond the next addSprite().
const std::string& Sprite::name() const {
    const SpriteData* d = TextureRegistry::current().get(*this);
    return d ? d->name : kEmpty;
}

} // namespace mk
