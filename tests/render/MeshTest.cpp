/*
 * Checks the built-in meshes and the validation in Mesh::create. The first test walks the
 * triangles of each primitive and adds up their area vectors and volume, which exposes holes,
 * flipped faces and wrong sizes without fixing any vertex layout. The others cover sharing,
 * rejected data and bounds.
 */
#include "platform/render/Mesh.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

struct PrimitiveCase {
    const char* name;
    Mesh::Primitive kind;
    Vec3 size;
    bool closed;
    float volume;    // closed shapes: exact volume of the smooth shape
    Vec3 areaNormal; // open shapes: sum of the triangles' area vectors
};

const float kPi = math::kPi;
// The capsule is 2 high and 1 wide: a ball of diameter 1 (pi / 6) plus a cylinder of height 1 (pi
// / 4). The plane's 10 by 10 area faces up, and the quad faces -z.
const PrimitiveCase kPrimitives[] = {
    {"box", Mesh::Primitive::Box, {1, 1, 1}, true, 1.0f, {}},
    {"sphere", Mesh::Primitive::Sphere, {1, 1, 1}, true, kPi / 6.0f, {}},
    {"cylinder", Mesh::Primitive::Cylinder, {1, 2, 1}, true, kPi * 0.25f * 2.0f, {}},
    {"capsule", Mesh::Primitive::Capsule, {1, 2, 1}, true, kPi / 6.0f + kPi * 0.25f, {}},
    {"plane", Mesh::Primitive::Plane, {10, 0, 10}, false, 0, {0, 100, 0}},
    {"quad", Mesh::Primitive::Quad, {1, 1, 0}, false, 0, {0, 0, -1}},
};

TEST(Meshes, PrimitivesAreWellFormedAndFaceOutward) {
    for (const PrimitiveCase& c : kPrimitives) {
        SCOPED_TRACE(c.name);
        const auto& mesh = Mesh::primitive(c.kind);
        ASSERT_TRUE(mesh);
        const auto& pos = mesh->positions();
        const auto& nrm = mesh->normals();
        const auto& uv = mesh->uvs();
        const auto& idx = mesh->indices();
        ASSERT_GT(pos.size(), 0u);
        ASSERT_EQ(nrm.size(), pos.size());
        ASSERT_EQ(uv.size(), pos.size());
        ASSERT_EQ(idx.size() % 3, 0u);
        ASSERT_GT(idx.size(), 0u);
        // Asserted rather than expected, because the loops below index the positions with these
        // values.
        for (std::uint32_t i : idx) ASSERT_LT(i, pos.size());
        for (Vec3 n : nrm) EXPECT_NEAR(n.length(), 1.0f, 1e-4f);
        for (Vec2 t : uv) {
            EXPECT_TRUE(t.x >= 0 && t.x <= 1 && t.y >= 0 && t.y <= 1) << t.x << "," << t.y;
        }

        Vec3 areaSum{};
        float volume = 0;
        int bad = 0, inward = 0;
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            Vec3 a = pos[idx[t]], b = pos[idx[t + 1]], cc = pos[idx[t + 2]];
            // The cross product points out of the front face and is twice the triangle's area
            // long, hence the 0.5 below.
            Vec3 face = Vec3::cross(b - a, cc - a);
            if (face.length() < 1e-7f) ++bad; // degenerate
            for (int k = 0; k < 3; ++k)
                if (Vec3::dot(face, nrm[idx[t + static_cast<std::size_t>(k)]]) <= 0) ++bad;
            // The closed shapes are convex and centred on the origin, so the middle of a triangle
            // also gives the outward direction there.
            if (c.closed && Vec3::dot(face, (a + b + cc) / 3.0f) <= 0) ++inward;
            areaSum += face * 0.5f;
            // The signed volume of the tetrahedron from the origin to this triangle; over a closed
            // surface these add up to the enclosed volume.
            volume += Vec3::dot(a, Vec3::cross(b, cc)) / 6.0f;
        }
        EXPECT_EQ(bad, 0) << "triangles that are degenerate or wind against their normals";
        EXPECT_EQ(inward, 0);
        if (c.closed) {
            // a watertight surface: the area vectors cancel and the enclosed volume is right
            EXPECT_NEAR(areaSum.length(), 0.0f, 1e-3f);
            // The 4 percent leaves room for flat triangles cutting inside the smooth curve.
            EXPECT_NEAR(volume, c.volume, c.volume * 0.04f);
        } else {
            EXPECT_NEAR(areaSum.x, c.areaNormal.x, 1e-3f);
            EXPECT_NEAR(areaSum.y, c.areaNormal.y, 1e-2f);
            EXPECT_NEAR(areaSum.z, c.areaNormal.z, 1e-3f);
        }

        const Bounds& bb = mesh->bounds();
        EXPECT_NEAR(bb.center.length(), 0.0f, 1e-5f);
        EXPECT_NEAR(bb.size().x, c.size.x, 1e-5f);
        EXPECT_NEAR(bb.size().y, c.size.y, 1e-5f);
        EXPECT_NEAR(bb.size().z, c.size.z, 1e-5f);
        for (Vec3 p : pos) EXPECT_TRUE(Bounds(bb.center, bb.size() + Vec3{1e-5f, 1e-5f, 1e-5f}).contains(p));
    }
}

TEST(Meshes, BuiltInsAreMadeOnceAndShared) {
    // Comparing the raw pointers proves that both calls give the same mesh, not an equal one.
    EXPECT_EQ(Mesh::box().get(), Mesh::box().get());
    EXPECT_EQ(Mesh::primitive(Mesh::Primitive::Sphere).get(), Mesh::sphere().get());
    EXPECT_NE(Mesh::box().get(), Mesh::quad().get());
    EXPECT_EQ(Mesh::capsule()->name(), "Capsule");
}

TEST(Meshes, BadDataIsLoggedAndGivesNoMesh) {
    test::TestProgram program;
    // Wound so that its face points to -z, in line with the back normals used below.
    const std::vector<Vec3> tri{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const std::vector<Vec3> back(3, Vec3::back());
    struct Case {
        const char* label;
        std::vector<Vec3> normals;
        std::vector<Vec2> uvs;
        std::vector<std::uint32_t> indices;
        const char* logged;
    };
    // Each row breaks one rule and keeps the rest valid, so the message can come only from that
    // rule. Empty uvs are allowed, short ones are not.
    const Case cases[] = {
        {"normals short", {Vec3::back()}, {}, {0, 1, 2}, "normals do not match"},
        {"uvs short", back, {{0, 0}}, {0, 1, 2}, "uvs do not match"},
        {"index past the end", back, {}, {0, 1, 3}, "index 3 is out of range"},
        {"half a triangle", back, {}, {0, 1}, "not a multiple of 3"},
    };
    for (const Case& c : cases) {
        // Cleared so that a message from an earlier row cannot pass for this one.
        Log::clear();
        EXPECT_EQ(Mesh::create(c.label, tri, c.normals, c.uvs, c.indices), nullptr) << c.label;
        EXPECT_TRUE(Log::containsFragment(c.logged)) << c.label;
    }
    auto ok = Mesh::create("tri", tri, back, {}, {0, 1, 2});
    ASSERT_TRUE(ok);
    // Left out, the uvs are filled in to one per vertex.
    EXPECT_EQ(ok->uvs().size(), 3u);
    EXPECT_EQ(ok->triangleCount(), 1u);
    EXPECT_EQ(ok->bounds(), Bounds::fromMinMax({0, 0, 0}, {1, 1, 0}));
}

TEST(Meshes, BoundsFollowAnAffineTransform) {
    // scaled 2 along x, then turned a quarter about y: the long side ends up along z
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(0, 90, 0), {2, 1, 1});
    // The result is again aligned to the axes: the unit box becomes 2 long in x, and the turn
    // moves that length to z.
    Bounds b = Mesh::box()->bounds().transformed(m);
    EXPECT_NEAR(b.center.x, 1, 1e-5f);
    EXPECT_NEAR(b.center.y, 2, 1e-5f);
    EXPECT_NEAR(b.center.z, 3, 1e-5f);
    EXPECT_NEAR(b.size().x, 1, 1e-5f);
    EXPECT_NEAR(b.size().y, 1, 1e-5f);
    EXPECT_NEAR(b.size().z, 2, 1e-5f);
}

} // namespace
