/*
 * Keeps the enabled renderers in one shared list, which onEnable() and onDisable() maintain and
 * all() exposes, and settles which material and colour a renderer uses.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"

namespace mk {

MK_METHODS(MeshRenderer)

namespace {
ActiveList<MeshRenderer>& renderers() {
    static ActiveList<MeshRenderer> list;
    return list;
}
} // namespace

MK_STATIC_RESET {
    renderers().reset();
}

// Any other shared_ptr to the material counts as a holder, not just those of renderers. The
// returned reference belongs to material_, so fetch it again after setMaterial().
Material& MeshRenderer::ownMaterial() {
    if (!material_)
        material_ = Material::make("Material");
    else if (material_.use_count() > 1)
        material_ = material_->clone();
    return *material_;
}

Color MeshRenderer::tint() const {
    if (hasTint_) return tint_;
    return material_ ? material_->color : Color::white();
}

void MeshRenderer::setTint(Color c) {
    tint_ = c;
    hasTint_ = true;
}

Bounds MeshRenderer::worldBounds() const {
    const Mat4 m = transform()->localToWorldMatrix();
    return (mesh_ ? mesh_->bounds() : Bounds()).transformed(m);
}

const std::vector<MeshRenderer*>& MeshRenderer::all() {
    return renderers().items();
}

void MeshRenderer::onEnable() {
    renderers().add(this, slot_);
}

void MeshRenderer::onDisable() {
    renderers().remove(slot_);
}

} // namespace mk
