/*
 * Keeps the GL objects that outlive a frame: two shader programs, cached mesh buffers and one
 * growing buffer for effects. The public side is a readiness check and one draw call.
 */
#pragma once
#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>
#include <vector>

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
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    // A copy would hold the same GL names and delete them a second time.
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool ok() const { return lit_.ok() && effects_.ok(); }
    /// Every camera in depth order into the window's `width` × `height` pixels.
    void drawCameras(int width, int height);

private:
    struct GpuMesh {
        // Weak, so the cache does not keep a mesh alive and can tell when its address has been
        // reused.
        std::weak_ptr<const Mesh> owner;
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    // Uploaded as raw bytes; the constructor's attribute offsets depend on this layout.
    struct EffectVertex {
        float x, y, z;
        float r, g, b, a;
        float u, v;
    };

    void drawCamera(const Camera& camera, int width, int height);
    void drawMeshes(const Camera& camera, bool transparent);
    void drawEffects(const Camera& camera);
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color ca, Color cb, bool round);
    const GpuMesh* gpuMesh(const std::shared_ptr<const Mesh>& mesh);

    TextureCache& textures_;
    ShaderProgram lit_;
    ShaderProgram effects_;
    // Filled by position in the constructor, so keep both orders alike.
    struct {
        GLint mvp, model, color, tex, texST, lightDir, lightColor, ambient, emission, unlit, fog, fogColor,
            camPos;
    } litAt_{};
    GLint effectsVP_ = -1;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::vector<EffectVertex> effectVertices_;
    GLuint effectVao_ = 0, effectVbo_ = 0;
    // Counted in bytes, not vertices.
    std::size_t effectCapacity_ = 0;
};

} // namespace mk
