/*
 * Uploads each mesh once as one interleaved vertex buffer and one index buffer, and finds it again
 * by the mesh's address. The cache does not keep meshes alive, and an entry whose mesh has gone
 * stays until its address is reused or the cache is destroyed. The destructor deletes GL objects,
 * so the context must still be current then.
 */
#include "GpuMeshCache.h"

#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"

namespace mk {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, m] : entries_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
}

const GpuMeshCache::Entry& GpuMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    Entry& m = entries_[mesh.get()];
    // An address alone does not prove it is the same mesh: the weak owner no longer locks once the
    // old mesh is gone, and the data is uploaded again into the same GL names.
    if (m.vao != 0 && m.owner.lock() == mesh) return m;
    // a new mesh, or a new one at the address of one that is gone
    if (m.vao == 0) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
    }
    m.owner = mesh;
    std::vector<float> interleaved;
    interleaved.reserve(mesh->vertexCount() * 8);
    for (std::size_t i = 0; i < mesh->vertexCount(); ++i) {
        const Vec3 p = mesh->positions()[i];
        const Vec3 n = mesh->normals()[i];
        // Missing uvs become (0, 0), but there must be a normal for every position.
        const Vec2 uv = i < mesh->uvs().size() ? mesh->uvs()[i] : Vec2{0, 0};
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be bound already, and drawing then needs
    // only the vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(mesh->indices().size());
    return m;
}

} // namespace mk
