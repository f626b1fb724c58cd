#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Bounds.h"

namespace mk {

/// Immutable triangle mesh, shared between renderers as std::shared_ptr<const Mesh>; the
/// front end may key its GPU buffers by the pointer. Triangles wind so that
/// cross(b − a, c − a) points out of the front face, which is clockwise on screen when seen
/// from the front (the front end culls with glFrontFace(GL_CW)).
class Mesh {
public:
    enum class Primitive : std::uint8_t { Box, Sphere, Cylinder, Capsule, Plane, Quad };

    /// Checks the data: normals must match the positions, uvs match or be empty (then all
    /// zero), indices come in threes and stay in range. Bad data is logged and gives null.
    static std::shared_ptr<const Mesh> create(std::string name, std::vector<Vec3> positions,
                                              std::vector<Vec3> normals, std::vector<Vec2> uvs,
                                              std::vector<std::uint32_t> indices);

    /// Unit cube centred on the origin.
    static const std::shared_ptr<const Mesh>& box();
    /// Diameter 1, centred on the origin.
    static const std::shared_ptr<const Mesh>& sphere();
    /// Height 2 along Y, diameter 1, capped, centred on the origin.
    static const std::shared_ptr<const Mesh>& cylinder();
    /// Height 2 along Y including the round ends, diameter 1, centred on the origin.
    static const std::shared_ptr<const Mesh>& capsule();
    /// 10 × 10 in the XZ plane facing +Y, 10 × 10 cells.
    static const std::shared_ptr<const Mesh>& plane();
    /// 1 × 1 in the XY plane facing −Z (toward a camera that looks down +Z at it).
    static const std::shared_ptr<const Mesh>& quad();
    static const std::shared_ptr<const Mesh>& primitive(Primitive p);

    const std::string& name() const { return name_; }
    const std::vector<Vec3>& positions() const { return positions_; }
    /// Unit normals, one per position.
    const std::vector<Vec3>& normals() const { return normals_; }
    /// Texture coordinates, one per position, (0, 0) at the texture's bottom-left.
    const std::vector<Vec2>& uvs() const { return uvs_; }
    /// Three per triangle.
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t vertexCount() const { return positions_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    /// Local-space box around every position.
    const Bounds& bounds() const { return bounds_; }

private:
    Mesh() = default;
    std::string name_;
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
};

} // namespace mk
