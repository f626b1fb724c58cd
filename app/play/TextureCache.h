#pragma once
#include <cstdint>
#include <epoxy/gl.h>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace mk {

/// GL copies of the program's textures, uploaded again when the registry's version moves on.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The GL name for `t`; a 1×1 white texture for a null or unknown one.
    GLuint get(Texture t);
    GLuint white() const { return white_; }

private:
    struct Entry {
        GLuint name = 0;
        std::uint32_t version = 0;
    };
    void upload(GLuint name, int w, int h, const std::uint8_t* rgba);

    std::unordered_map<std::uint32_t, Entry> entries_;
    std::vector<std::uint8_t> mipA_, mipB_; // the levels below the first, made in turn
    GLuint white_ = 0;
};

} // namespace mk
