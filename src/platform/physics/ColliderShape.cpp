/*
 * Does the geometry for the three outline kinds. Collider::bounds() calls scaled() first and
 * measures the result, so the sizes it works with are non-negative world units.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {
constexpr float kPi = 3.14159265358979f;
float axisOf(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
} // namespace

ColliderShape ColliderShape::scaled(Vec3 s) const {
    // Signs are dropped, so a mirrored scale of -2 acts like 2.
    Vec3 a{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    ColliderShape out = *this;
    switch (kind) {
    case Kind::Box:
        out.size = {std::fabs(size.x) * a.x, std::fabs(size.y) * a.y, std::fabs(size.z) * a.z};
        break;
    case Kind::Sphere:
        out.radius = std::fabs(radius) * std::max({a.x, a.y, a.z});
        break;
    case Kind::Capsule: {
        float across = 0;
        // A capsule along y with radius 0.5 and height 2 under scale (2, 3, 1) gets radius 1 from
        // x and height 6 from y.
        for (int i = 0; i < 3; ++i)
            if (i != axis) across = std::max(across, axisOf(a, i));
        out.radius = std::fabs(radius) * across;
        out.height = std::fabs(height) * axisOf(a, axis);
        break;
    }
    }
    return out;
}

Vec3 ColliderShape::halfExtents() const {
    switch (kind) {
    case Kind::Box:
        return size * 0.5f;
    case Kind::Sphere:
        return {radius, radius, radius};
    case Kind::Capsule: {
        Vec3 h{radius, radius, radius};
        // Never less than the radius, so a capsule shorter than its two caps measures as a sphere.
        float half = std::max(height * 0.5f, radius);
        if (axis == 0) h.x = half;
        if (axis == 1) h.y = half;
        if (axis == 2) h.z = half;
        return h;
    }
    }
    return {};
}

float ColliderShape::volume() const {
    switch (kind) {
    case Kind::Box:
        return size.x * size.y * size.z;
    case Kind::Sphere:
        return 4.0f / 3.0f * kPi * radius * radius * radius;
    case Kind::Capsule: {
        // Height 2 and radius 0.5 leave a cylinder of length 1; the two caps together add one full
        // sphere.
        float cylinder = std::max(0.0f, height - 2 * radius);
        return kPi * radius * radius * cylinder + 4.0f / 3.0f * kPi * radius * radius * radius;
    }
    }
    return 0;
}

} // namespace mk
