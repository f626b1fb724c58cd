/*
 * Builds immutable meshes and the shared primitive shapes. Each primitive's maker describes its
 * surface to a MeshBuilder, as flat grids or as profiles turned around the Y axis, and its
 * accessor keeps the result for later calls. Mesh::create takes raw vertex arrays instead, checks
 * that they fit together, works out the bounds and hands back a read-only mesh, or null after
 * logging the reason.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/render/MeshBuilder.h"

namespace mk {

namespace {

constexpr int kRoundSegments = 24;
constexpr int kSphereRings = 16; // even, so a ring lies on the equator
constexpr float kRadius = 0.5f;

std::shared_ptr<const Mesh> makeBox() {
    MeshBuilder b;
    const Vec3 normals[6] = {Vec3::right(), Vec3::left(),    Vec3::up(),
                             Vec3::down(),  Vec3::forward(), Vec3::back()};
    for (Vec3 n : normals) {
        // u runs to the right and v up for someone looking at the face from outside
        const Vec3 up = std::fabs(n.y) > 0.5f ? Vec3{0, 0, n.y} : Vec3::up();
        // For the back face, n is (0, 0, -1) and up is (0, 1, 0), which gives right (1, 0, 0). The
        // top and bottom faces take their up from Z, since a Y axis parallel to n would make this
        // cross product zero.
        const Vec3 right = Vec3::cross(up, -n);
        b.addGrid(n * 0.5f, right * 0.5f, up * 0.5f, n, 1);
    }
    return b.build("Box");
}

// Quarter or half arcs of radius kRadius around `centerY`, from angle a0 to a1 measured from +Y.
void addArc(std::vector<MeshBuilder::ProfilePoint>& out, float centerY, float a0, float a1, int steps,
            float vBottom, float vSpan) {
    // Both ends are included, so an arc of 8 steps yields 9 points.
    for (int k = 0; k <= steps; ++k) {
        const float a = a0 + (a1 - a0) * static_cast<float>(k) / static_cast<float>(steps);
        const float s = std::sin(a), c = std::cos(a);
        // the poles must sit on the axis exactly
        const bool pole = std::fabs(s) < 1e-4f;
        const float y = centerY + kRadius * c;
        // v grows with height from vBottom at y = -1. The sphere spans y -0.5..0.5 and passes -0.5
        // and 1, the capsule spans -1..1 and passes 0 and 0.5; both get v from 0 to 1.
        out.push_back({pole ? 0.0f : kRadius * s, y, pole ? 0.0f : s, c, vBottom + (y + 1.0f) * vSpan});
    }
}

std::shared_ptr<const Mesh> makeSphere() {
    std::vector<MeshBuilder::ProfilePoint> profile;
    addArc(profile, 0.0f, 0.0f, math::kPi, kSphereRings, -0.5f, 1.0f);
    MeshBuilder b;
    b.addRevolution(profile, kRoundSegments);
    return b.build("Sphere");
}

std::shared_ptr<const Mesh> makeCapsule() {
    std::vector<MeshBuilder::ProfilePoint> profile;
    addArc(profile, 0.5f, 0.0f, math::kPi * 0.5f, kSphereRings / 2, 0.0f, 0.5f);
    // The upper arc ends at radius 0.5, y 0.5 and this one starts at radius 0.5, y -0.5, so the
    // gap between them is the straight side. Both normals there point straight out, which keeps
    // the shading smooth across the joins.
    addArc(profile, -0.5f, math::kPi * 0.5f, math::kPi, kSphereRings / 2, 0.0f, 0.5f);
    MeshBuilder b;
    b.addRevolution(profile, kRoundSegments);
    return b.build("Capsule");
}

std::shared_ptr<const Mesh> makeCylinder() {
    MeshBuilder b;
    // caps and side apart, so the rim keeps a hard edge
    b.addRevolution({{0, 1, 0, 1, 1}, {kRadius, 1, 0, 1, 0}}, kRoundSegments);
    b.addRevolution({{kRadius, 1, 1, 0, 1}, {kRadius, -1, 1, 0, 0}}, kRoundSegments);
    // Runs from rim to axis, so the three profiles together go from the top centre down the
    // outside to the bottom centre, the same direction as addArc.
    b.addRevolution({{kRadius, -1, 0, -1, 0}, {0, -1, 0, -1, 1}}, kRoundSegments);
    return b.build("Cylinder");
}

std::shared_ptr<const Mesh> makePlane() {
    MeshBuilder b;
    b.addGrid(Vec3::zero(), {5, 0, 0}, {0, 0, 5}, Vec3::up(), 10);
    return b.build("Plane");
}

std::shared_ptr<const Mesh> makeQuad() {
    MeshBuilder b;
    // Faces -Z, towards a camera that looks along +Z.
    b.addGrid(Vec3::zero(), {0.5f, 0, 0}, {0, 0.5f, 0}, Vec3::back(), 1);
    return b.build("Quad");
}

} // namespace

std::shared_ptr<const Mesh> Mesh::create(std::string name, std::vector<Vec3> positions,
                                         std::vector<Vec3> normals, std::vector<Vec2> uvs,
                                         std::vector<std::uint32_t> indices) {
    // Captures name by reference, so every check has to come before name is moved into the mesh.
    auto reject = [&](const std::string& why) {
        Log::error("Mesh " + name + ": " + why);
        return std::shared_ptr<const Mesh>();
    };
    if (normals.size() != positions.size()) return reject("normals do not match the positions");
    if (!uvs.empty() && uvs.size() != positions.size()) return reject("uvs do not match the positions");
    if (indices.size() % 3 != 0) return reject("index count is not a multiple of 3");
    // Also rejects any index when there are no positions; a mesh with no vertices and no indices
    // passes.
    for (std::uint32_t i : indices)
        if (i >= positions.size()) return reject("index " + std::to_string(i) + " is out of range");
    if (uvs.empty()) uvs.resize(positions.size());

    std::shared_ptr<Mesh> m(new Mesh());
    m->name_ = std::move(name);
    if (!positions.empty()) {
        // Starts from the first vertex, not from zero: a mesh spanning x 3..5 would otherwise get
        // a box reaching back to 0. This has to run before positions is moved from.
        Vec3 lo = positions[0], hi = positions[0];
        for (Vec3 p : positions) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        m->bounds_ = Bounds::fromMinMax(lo, hi);
    }
    m->positions_ = std::move(positions);
    m->normals_ = std::move(normals);
    m->uvs_ = std::move(uvs);
    m->indices_ = std::move(indices);
    return m;
}

// Built on the first call and kept in a function-local static, so callers share one mesh; the
// other shapes work the same way.
const std::shared_ptr<const Mesh>& Mesh::box() {
    static const std::shared_ptr<const Mesh> m = makeBox();
    return m;
}
const std::shared_ptr<const Mesh>& Mesh::sphere() {
    static const std::shared_ptr<const Mesh> m = makeSphere();
    return m;
}
const std::shared_ptr<const Mesh>& Mesh::cylinder() {
    static const std::shared_ptr<const Mesh> m = makeCylinder();
    return m;
}
const std::shared_ptr<const Mesh>& Mesh::capsule() {
    static const std::shared_ptr<const Mesh> m = makeCapsule();
    return m;
}
const std::shared_ptr<const Mesh>& Mesh::plane() {
    static const std::shared_ptr<const Mesh> m = makePlane();
    return m;
}
const std::shared_ptr<const Mesh>& Mesh::quad() {
    static const std::shared_ptr<const Mesh> m = makeQuad();
    return m;
}

const std::shared_ptr<const Mesh>& Mesh::primitive(Primitive p) {
    switch (p) {
    case Primitive::Box:
        return box();
    case Primitive::Sphere:
        return sphere();
    case Primitive::Cylinder:
        return cylinder();
    case Primitive::Capsule:
        return capsule();
    case Primitive::Plane:
        return plane();
    case Primitive::Quad:
        return quad();
    }
    // Reached for a value that matches no case above, so the caller still gets a shape to draw.
    return box();
}

} // namespace mk
