#pragma once
#include <cstdint>
#include <string>

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/Texture.h"

namespace mk {

/// Handle to a region of a texture held by the program's TextureRegistry. Two sprites
/// are the same sprite when their handles are equal. 0 is "no sprite".
struct Sprite {
    std::uint32_t id = 0;
    constexpr bool isNull() const { return id == 0; }
    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const Sprite&) const = default;
    Texture texture() const;
    /// Region in texture pixels, origin at the bottom-left.
    Rect rect() const;
    const std::string& name() const;
};

} // namespace mk
