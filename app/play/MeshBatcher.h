#pragma once
#include <cstdint>
#include <epoxy/gl.h>
#include <memory>
#include <vector>

#include "BufferMirror.h"
#include "GpuMeshCache.h"
#include "SceneLight.h"
#include "ShaderProgram.h"
#include "TextureCache.h"
#include "platform/math/Mat4.h"

namespace mk {

class Camera;
class Mesh;
struct Material;

/// Draws the lit meshes of a frame in few calls: what each camera sees (off-screen renderers
/// left out) is grouped by mesh and texture, each group one instanced draw, and only the
/// state that changes between groups is set. The instances of the whole frame (model matrix,
/// colour and what the material sets) sit in one texture buffer that is sent again only where
/// it changed, so a still frame uploads nothing.
class MeshBatcher {
public:
    MeshBatcher(TextureCache& textures, GpuMeshCache& meshes);
    ~MeshBatcher();
    MeshBatcher(const MeshBatcher&) = delete;
    MeshBatcher& operator=(const MeshBatcher&) = delete;

    bool ok() const { return program_.ok(); }
    /// Gathers the frame: the cameras in the order they will be drawn.
    void prepare(const std::vector<Camera*>& cameras);
    /// The opaque or the blended meshes of the `index`th prepared camera.
    void draw(std::size_t index, const Camera& camera, bool transparent);

private:
    struct Item {
        std::uint32_t group;
        const Material* material;
        const GpuMeshCache::Entry* gpu;
        GLuint texture;
        bool transparent;
        Mat4 model;
        Color color;
    };
    struct Batch {
        const GpuMeshCache::Entry* gpu;
        GLuint texture;
        bool transparent;
        GLint first;
        GLsizei count;
    };
    struct Span {
        std::size_t first, last;
    };

    void collect(const Camera& camera);
    void upload();

    TextureCache& textures_;
    GpuMeshCache& meshes_;
    ShaderProgram program_;
    SceneLight::Locations lightAt_;
    GLint viewProjAt_ = -1, baseAt_ = -1;
    BufferMirror buffer_;
    GLuint bufferTexture_ = 0;
    // what the program's pass uniforms hold
    bool passSet_ = false;
    Mat4 viewProj_;
    SceneLight light_;
    std::vector<Item> items_;
    std::vector<std::pair<const void*, GLuint>> groups_; // mesh, texture; by first use
    std::vector<Batch> batches_;
    std::vector<Span> cameras_;
    std::vector<float> instances_;
};

} // namespace mk
