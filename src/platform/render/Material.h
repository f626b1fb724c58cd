#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Texture.h"

namespace mk {

/// How a surface looks. Renderers share one through std::shared_ptr<Material>: a change
/// shows on every renderer that holds it (a renderer's own tint does not; see MeshRenderer).
struct Material {
    std::string name;
    /// Multiplies the texture; alpha below 1 asks the front end to blend.
    Color color = Color::white();
    /// Null draws the colour alone.
    Texture texture;
    /// Tiling and offset of the texture coordinates.
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    /// Light the surface gives off by itself, added after lighting.
    Color emission = Color::black();
    /// Drawn at full colour, without lights or fog.
    bool unlit = false;

    /// A new material to share between renderers.
    static std::shared_ptr<Material> make(std::string name, Color color = Color::white(),
                                          Texture texture = {});
    /// A separate material with the same values.
    std::shared_ptr<Material> clone() const;
};

} // namespace mk
