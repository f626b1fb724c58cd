#pragma once
#include <epoxy/gl.h>
#include <memory>
#include <optional>
#include <vector>

#include "GpuMeshCache.h"
#include "MeshBatcher.h"
#include "ParticleBatcher.h"
#include "SceneLight.h"
#include "ShaderProgram.h"
#include "TextureCache.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace mk {

class Camera;
class Mesh;

/// Draws the world as each enabled camera sees it: clears, lit meshes, particles and trails.
class SceneRenderer {
public:
    /// How the meshes are sent: grouped into instanced draws (the game's way), or one draw
    /// and a full set of uniforms each (the plain way, kept as the yardstick the grouped one
    /// is measured and checked against).
    enum class Drawing { Batched, PerObject };

    /// Makes no shader yet: they are made when a camera first draws, or by build().
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    // A copy would hold the same GL names and delete them a second time.
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Makes the shaders the world is drawn with, once (a front end asks after its first frame,
    /// which needs none of them); false when they do not build on this GL.
    bool build();
    /// True once built, and built well.
    bool ok() const { return batcher_ && batcher_->ok() && particles_->ok() && effects_->ok(); }
    Drawing drawing() const { return drawing_; }
    void setDrawing(Drawing drawing);
    /// Every camera in depth order into the window's `width` × `height` pixels.
    void drawCameras(int width, int height);

private:
    // Uploaded as raw bytes; the constructor's attribute offsets depend on this layout.
    struct EffectVertex {
        float x, y, z;
        float r, g, b, a;
        float u, v;
    };

    void drawCamera(std::size_t index, const Camera& camera, int width, int height);
    void drawMeshes(std::size_t index, const Camera& camera, bool transparent);
    void drawEffects(const Camera& camera);
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color ca, Color cb, bool round);

    TextureCache& textures_;
    GpuMeshCache meshes_;
    std::optional<MeshBatcher> batcher_;
    std::optional<ParticleBatcher> particles_;
    Drawing drawing_ = Drawing::Batched;
    std::unique_ptr<ShaderProgram> lit_;
    struct {
        GLint mvp, model, color, tex, texST, emission, unlit;
        SceneLight::Locations light;
    } litAt_{};
    std::optional<ShaderProgram> effects_;
    GLint effectsVP_ = -1;
    std::vector<EffectVertex> effectVertices_;
    GLuint effectVao_ = 0, effectVbo_ = 0;
    // Counted in bytes, not vertices.
    std::size_t effectCapacity_ = 0;
};

} // namespace mk
