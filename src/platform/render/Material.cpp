/*
 * Creates materials for sharing: make sets name, colour and texture and leaves the rest at
 * defaults, while clone copies every field.
 */
#include "platform/render/Material.h"

#include <utility>

namespace mk {

std::shared_ptr<Material> Material::make(std::string name, Color color, Texture texture) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->texture = texture;
    return m;
}

std::shared_ptr<Material> Material::clone() const {
    return std::make_shared<Material>(*this);
}

} // namespace mk
