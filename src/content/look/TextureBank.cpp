#include "content/look/TextureBank.h"

#include <vector>

#include "content/look/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/render/TextureRegistry.h"
#include "platform/storage/RegularFile.h"

namespace mk::content {

namespace {

std::filesystem::path fileOf(const std::string& name) {
    return AssetPaths::root() / "textures" / (name + ".png");
}

// The registry's texture of that name, read from its file when not there yet (null when the
// file is missing or does not decode).
Texture findOrRead(TextureRegistry& reg, const std::string& name) {
    if (Texture t = reg.findTexture(name); !t.isNull()) return t;
    std::string why;
    RegularFile::Fault fault = RegularFile::Fault::None;
    const auto bytes = RegularFile::read(fileOf(name), RegularFile::kAnySize, why, &fault);
    // A missing file is the caller's to report; anything else in its place is said here.
    if (!bytes && fault != RegularFile::Fault::Missing)
        Log::warn("Texture " + name + ": " + fileOf(name).string() + " not read (" + why + ")");
    return !bytes || bytes->empty() ? Texture{} : reg.addEncoded(name, bytes->data(), bytes->size());
}

} // namespace

bool TextureBank::warm(const std::string& name) {
    return !findOrRead(TextureRegistry::current(), name).isNull();
}

Texture TextureBank::get(const std::string& name, Color fallback) {
    TextureRegistry& reg = TextureRegistry::current();
    Texture t = findOrRead(reg, name);
    if (t.isNull()) {
        Log::warn("Texture " + name + ": no usable " + fileOf(name).string() + ", drawing a plain colour");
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
