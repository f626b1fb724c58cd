#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Mesh.h"

namespace mk {

/// Collects vertices and triangles for a Mesh from flat grids and surfaces of revolution.
class MeshBuilder {
public:
    /// One point of a profile turned about the Y axis: distance from the axis, height,
    /// the outward normal in the (radial, up) plane and the v texture coordinate.
    struct ProfilePoint {
        float radius;
        float y;
        float normalRadial;
        float normalUp;
        float v;
    };

    /// A flat rectangle around `center` spanning ±halfU and ±halfV, facing `normal`, cut into
    /// divisions × divisions cells.
    void addGrid(Vec3 center, Vec3 halfU, Vec3 halfV, Vec3 normal, int divisions);
    /// Turns a profile (at least two points) a full circle about Y in `segments` steps; a
    /// point on the axis (radius 0) becomes a pole without degenerate triangles.
    void addRevolution(const std::vector<ProfilePoint>& profile, int segments);

    std::size_t vertexCount() const { return positions_.size(); }
    /// Hands the data to a new mesh; the builder is empty afterwards.
    std::shared_ptr<const Mesh> build(std::string name);

private:
    std::uint32_t addVertex(Vec3 p, Vec3 n, Vec2 uv);
    // Adds triangle a, b, c, flipped if needed so that it faces `outward`.
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward);

    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<std::uint32_t> indices_;
};

} // namespace mk
