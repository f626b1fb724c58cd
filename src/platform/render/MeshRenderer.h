#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/ActiveList.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Tintable.h"

namespace mk {

/// Draws a mesh with a material at its object's transform, on its object's layer.
/// Copies share the mesh and the material. Tinting sets a colour for this renderer alone:
/// it replaces the material's colour here and leaves other holders of the material alone.
class MeshRenderer : public Behaviour, public Tintable {
    MK_COMPONENT(MeshRenderer, Behaviour)
public:
    /// Null draws nothing.
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    /// Shared with every renderer given the same pointer; null draws nothing.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    /// The material, first copied when another holder shares it, so edits stay with this renderer.
    Material& ownMaterial();

    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool on) { castShadows_ = on; }

    /// The colour drawn: this renderer's tint when set, else the material's colour.
    Color tint() const override;
    /// Sets this renderer's own colour; the shared material is not touched.
    void setTint(Color c) override;
    bool hasTint() const { return hasTint_; }
    /// Back to the material's colour.
    void clearTint() { hasTint_ = false; }

    /// The mesh's bounds in world space (a point at the object's position without a mesh).
    Bounds worldBounds() const;

    /// Every renderer enabled on an active object; no order.
    static const std::vector<MeshRenderer*>& all();

    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    Color tint_ = Color::white();
    bool hasTint_ = false;
    bool castShadows_ = true;
    ActiveList<MeshRenderer>::Slot slot_;
};

} // namespace mk
