#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace mk {

class Program;

/// RGBA8 pixels of one texture, rows bottom to top.
struct TextureData {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    /// Bumped on every change, so the front end knows to upload again.
    std::uint32_t version = 1;
};

struct SpriteData {
    std::string name;
    Texture texture;
    Rect rect;
};

/// Owns every texture and sprite of a program; components hold Texture/Sprite handles.
class TextureRegistry : public EngineSystem {
public:
    explicit TextureRegistry(Program&) {}
    /// The registry of the running program.
    static TextureRegistry& current();

    /// Takes `rgba` (width × height × 4 bytes); a size mismatch is logged and gives a null texture.
    /// The same name and pixels as a texture held give that texture, shared with whoever added
    /// it first (so a replace() on it is seen by both).
    Texture add(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    /// A width × height texture of one colour.
    Texture addSolid(std::string name, int width, int height, Color c);
    /// Decodes a PNG/JPEG from memory; bad bytes are logged and give a null texture.
    Texture addEncoded(std::string name, const std::uint8_t* bytes, std::size_t size);
    /// Replaces the pixels of an existing texture (a downloaded image, say).
    bool replace(Texture t, int width, int height, std::vector<std::uint8_t> rgba);
    /// The pixels of `t`, sized to width × height × 4, for the caller to overwrite now (a video
    /// frame each frame, without a new buffer each time); empty for a null handle or a bad size.
    /// Good until the next call on the registry.
    std::span<std::uint8_t> editPixels(Texture t, int width, int height);
    const TextureData* get(Texture t) const;
    Texture findTexture(std::string_view name) const;

    /// A sprite over the whole texture, or over `rect` (pixels) of it; the same name, texture and
    /// rect as a sprite held give that sprite.
    Sprite addSprite(std::string name, Texture t);
    Sprite addSprite(std::string name, Texture t, Rect rect);
    const SpriteData* get(Sprite s) const;
    Sprite findSprite(std::string_view name) const;

    std::size_t textureCount() const { return textures_.size(); }

private:
    std::vector<TextureData> textures_; // id = index + 1
    std::vector<SpriteData> sprites_;   // id = index + 1
};

} // namespace mk
