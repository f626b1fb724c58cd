#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace mk::content {

/// The game's generated images (assets/textures/<name>.png, written by tools/texgen), read
/// into the running program's texture registry on first use.
class TextureBank {
public:
    /// The texture; a missing or bad file is logged once and gives a small texture of
    /// `fallback`, so the surface still shows.
    static Texture get(const std::string& name, Color fallback = Color::white());
    /// Reads the texture ahead of its first use; false, keeping nothing, when the file is
    /// missing or bad, so `get` still draws the fallback its caller asks for.
    static bool warm(const std::string& name);
    /// A sprite over the whole texture of that name, for the interface.
    static Sprite sprite(const std::string& name, Color fallback = Color::white());
};

} // namespace mk::content
