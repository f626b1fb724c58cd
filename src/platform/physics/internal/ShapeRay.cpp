#include "platform/physics/internal/ShapeRay.h"

#include <algorithm>
#include <cmath>

namespace mk::physics {

namespace {

constexpr float kParallel = 1e-12f;

float& at(Vec3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// Ray against a sphere at `c` in the same frame; false when it starts inside or misses.
bool sphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t, Vec3& n) {
    const Vec3 m = o - c;
    const float b = Vec3::dot(m, d);
    const float k = Vec3::dot(m, m) - r * r;
    if (k <= 0) return false;
    // The direction is a unit vector, so the quadratic has no leading factor. From z = -5 along +z
    // at a radius of 1: b = -5, k = 24, disc = 1 and t = 5 - 1 = 4.
    const float disc = b * b - k;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    if (t < 0) return false;
    n = (m + d * t) / r;
    return true;
}

bool box(Vec3 o, Vec3 d, Vec3 h, float& t, Vec3& n) {
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, hs[3] = {h.x, h.y, h.z};
    float enter = -1e30f, leave = 1e30f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ds[i]) < kParallel) {
            if (std::fabs(os[i]) > hs[i]) return false;
            continue;
        }
        float t1 = (-hs[i] - os[i]) / ds[i], t2 = (hs[i] - os[i]) / ds[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0) return false; // inside, or the box is behind
    t = enter;
    n = {};
    at(n, axis) = ds[axis] > 0 ? -1.0f : 1.0f;
    return true;
}

bool capsule(Vec3 o, Vec3 d, float r, float halfSegment, int axis, float& t, Vec3& n) {
    // starting inside: closest point of the segment within the radius
    Vec3 nearest{};
    at(nearest, axis) = std::clamp(at(o, axis), -halfSegment, halfSegment);
    if ((o - nearest).sqrLength() <= r * r) return false;
    bool found = false;
    // the side: the ray flattened onto the plane across the axis
    Vec3 of = o, df = d;
    at(of, axis) = 0;
    at(df, axis) = 0;
    const float a = Vec3::dot(df, df);
    // A ray along the axis cannot enter through the side, so only the ends are left to test.
    if (a > kParallel) {
        const float b = Vec3::dot(of, df);
        const float k = Vec3::dot(of, of) - r * r;
        const float disc = b * b - a * k;
        if (disc >= 0) {
            const float ts = (-b - std::sqrt(disc)) / a;
            // The flattened ray keeps the parameter of the full one, so ts also gives the height
            // along the axis. Beyond the straight part the end spheres decide.
            if (ts >= 0 && std::fabs(at(o, axis) + at(d, axis) * ts) <= halfSegment) {
                t = ts;
                n = (of + df * ts) / r;
                found = true;
            }
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        Vec3 c{};
        at(c, axis) = side * halfSegment;
        float tc;
        Vec3 nc;
        if (sphere(o, d, c, r, tc, nc) && (!found || tc < t)) {
            t = tc;
            n = nc;
            found = true;
        }
    }
    return found;
}

} // namespace

// Into the outline's frame by the pose's own matrix: reading a rotation out of it as a
// quaternion costs a square root and branches on every object a ray passes.
bool rayMeetsOutline(const ColliderShape& s, const btTransform& pose, Vec3 origin, Vec3 dir, float limit,
                     float& distance, Vec3& normal) {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 ob = (btVector3(origin.x, origin.y, origin.z) - pose.getOrigin()) * basis;
    const btVector3 db = btVector3(dir.x, dir.y, dir.z) * basis;
    const Vec3 o{ob.x(), ob.y(), ob.z()};
    const Vec3 d{db.x(), db.y(), db.z()};
    float t = 0;
    Vec3 n;
    bool hit = false;
    switch (s.kind) {
    case ColliderShape::Kind::Box:
        hit = box(o, d, s.halfExtents(), t, n);
        break;
    case ColliderShape::Kind::Sphere:
        hit = sphere(o, d, {}, s.radius, t, n);
        break;
    case ColliderShape::Kind::Capsule: {
        const int axis = s.axis >= 0 && s.axis < 3 ? s.axis : 1;
        hit = capsule(o, d, s.radius, std::max(0.0f, s.height * 0.5f - s.radius), axis, t, n);
        break;
    }
    }
    if (!hit || t > limit) return false;
    distance = t;
    const btVector3 nb = basis * btVector3(n.x, n.y, n.z);
    normal = Vec3{nb.x(), nb.y(), nb.z()}.normalized();
    return true;
}

} // namespace mk::physics
