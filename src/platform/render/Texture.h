#pragma once
#include <cstdint>

namespace mk {

/// Handle to an image held by the program's TextureRegistry. 0 is "no texture".
struct Texture {
    std::uint32_t id = 0;
    constexpr bool isNull() const { return id == 0; }
    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const Texture&) const = default;
    int width() const;
    int height() const;
};

} // namespace mk
