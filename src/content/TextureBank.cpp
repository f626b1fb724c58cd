/*
 * Finds an image by name in the current registry, then in its PNG file, and at last makes a plain
 * colour under that name; sprites are laid over whatever texture this gives.
 */
#include "content/TextureBank.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "content/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/render/TextureRegistry.h"

namespace mk::content {

Texture TextureBank::get(const std::string& name, Color fallback) {
    TextureRegistry& reg = TextureRegistry::current();
    if (Texture t = reg.findTexture(name); !t.isNull()) return t;
    const auto file = AssetPaths::root() / "textures" / (name + ".png");
    // A file that cannot be opened yields no bytes, so it takes the same path as an empty one.
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    Texture t = bytes.empty() ? Texture{} : reg.addEncoded(name, bytes.data(), bytes.size());
    if (t.isNull()) {
        Log::warn("Texture " + name + ": no usable " + file.string() + ", drawing a plain colour");
        // Registered under the requested name, so later calls find it and neither read the file
        // nor warn again. The first caller's colour therefore stays.
        t = reg.addSolid(name, 2, 2, fallback);
    }
    return t;
}

Sprite TextureBank::sprite(const std::string& name, Color fallback) {
    TextureRegistry& reg = TextureRegistry::current();
    if (Sprite s = reg.findSprite(name); !s.isNull()) return s;
    return reg.addSprite(name, get(name, fallback));
}

} // namespace mk::content
