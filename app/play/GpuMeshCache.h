#pragma once
#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

namespace mk {

class Mesh;

/// GL copies of the program's meshes: a vertex array each, position, normal and uv at
/// locations 0, 1 and 2, uploaded the first time a mesh is drawn.
class GpuMeshCache {
public:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    /// The GL copy of `mesh`, made now when it has none.
    const Entry& get(const std::shared_ptr<const Mesh>& mesh);

private:
    std::unordered_map<const Mesh*, Entry> entries_;
};

} // namespace mk
