/*
 * Gathers vertices and indices into growing arrays and hands them to Mesh::create(). Both shape
 * methods work in two passes: they append their vertices through addVertex(), then join
 * neighbouring ones through addTriangle(), which settles the winding. Indices start from the
 * vertex count at entry, so several shapes can go into one mesh before build() empties the
 * builder.
 */
#include "platform/render/MeshBuilder.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "platform/math/MathUtil.h"

namespace mk {

std::uint32_t MeshBuilder::addVertex(Vec3 p, Vec3 n, Vec2 uv) {
    positions_.push_back(p);
    normals_.push_back(n.normalized());
    uvs_.push_back(uv);
    return static_cast<std::uint32_t>(positions_.size() - 1);
}

// The cross product points out of the front face, so a negative dot product means the triangle
// faces away, and swapping two corners turns it round. All three vertices must already be in
// positions_.
void MeshBuilder::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
    const Vec3 face = Vec3::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    if (Vec3::dot(face, outward) < 0) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::addGrid(Vec3 center, Vec3 halfU, Vec3 halfV, Vec3 normal, int divisions) {
    assert(divisions >= 1);
    const auto first = static_cast<std::uint32_t>(positions_.size());
    const auto row = static_cast<std::uint32_t>(divisions + 1);
    for (int j = 0; j <= divisions; ++j)
        for (int i = 0; i <= divisions; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(divisions);
            const float v = static_cast<float>(j) / static_cast<float>(divisions);
            addVertex(center + halfU * (u * 2 - 1) + halfV * (v * 2 - 1), normal, {u, v});
        }
    for (std::uint32_t j = 0; j + 1 < row; ++j)
        for (std::uint32_t i = 0; i + 1 < row; ++i) {
            // With 2 divisions in an empty builder a row holds 3 vertices, so cell i = 0, j = 1
            // gets a = 3, b = 4, c = 6, d = 7.
            const std::uint32_t a = first + j * row + i, b = a + 1, c = a + row, d = c + 1;
            addTriangle(a, b, d, normal);
            addTriangle(a, d, c, normal);
        }
}

void MeshBuilder::addRevolution(const std::vector<ProfilePoint>& profile, int segments) {
    assert(profile.size() >= 2 && segments >= 3);
    const auto first = static_cast<std::uint32_t>(positions_.size());
    const auto ring = static_cast<std::uint32_t>(segments + 1); // the seam is doubled for its uvs
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = u * 2.0f * math::kPi;
            const float c = std::cos(a), sn = std::sin(a);
            addVertex({p.radius * c, p.y, p.radius * sn},
                      {p.normalRadial * c, p.normalUp, p.normalRadial * sn}, {u, p.v});
        }
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
        // On a ring of radius exactly 0 all vertices share one point, so a and b (or c and d)
        // coincide and the triangle using both would have no area.
        const bool upperPole = profile[r].radius == 0.0f, lowerPole = profile[r + 1].radius == 0.0f;
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = first + r * ring + s, b = a + 1, c = a + ring, d = c + 1;
            const Vec3 outward = normals_[a] + normals_[b] + normals_[c] + normals_[d];
            if (!upperPole) addTriangle(a, b, c, outward);
            if (!lowerPole) addTriangle(b, d, c, outward);
        }
    }
}

std::shared_ptr<const Mesh> MeshBuilder::build(std::string name) {
    auto mesh = Mesh::create(std::move(name), std::move(positions_), std::move(normals_), std::move(uvs_),
                             std::move(indices_));
    // A moved-from vector is only promised to be in some valid state, so clearing is what makes
    // the builder reusable. The data is gone even when create() rejects it and null is returned.
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    indices_.clear();
    return mesh;
}

} // namespace mk
