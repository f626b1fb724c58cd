/*
 * Makes the round meshes of the game by turning outlines about the Y axis. The solid shapes pass a
 * list of radius and height points to lathe, which works out normals and texture coordinates and
 * leaves the surface to MeshBuilder; the sky dome fills in its own profile because it is seen from
 * inside. A mesh is built on the first call of its accessor and the same one is returned from then
 * on, so callers share it.
 */
#include "content/look/ModelShapes.h"

#include <cmath>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace mk::content {

namespace {

// A point of an outline: distance from the Y axis, then height.
struct P {
    float r, y;
};

// Turns a profile from the bottom pole to the top pole about Y; normals follow the
// outline, so the shape shades round. `flip` turns them inward (seen from inside).
std::shared_ptr<const Mesh> lathe(const char* name, const std::vector<P>& outline, int segments,
                                  bool flip = false) {
    std::vector<MeshBuilder::ProfilePoint> profile;
    float length = 0;
    // The distance travelled along the outline up to each point. Divided by the whole length it
    // becomes v, so a texture is spread by surface distance and not bunched up where the outline
    // runs flat.
    std::vector<float> along{0};
    for (std::size_t i = 1; i < outline.size(); ++i) {
        length += std::hypot(outline[i].r - outline[i - 1].r, outline[i].y - outline[i - 1].y);
        along.push_back(length);
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The tangent runs from the previous point to the next, with the point itself standing in
        // at either end. At the cone's base edge it goes from (0, 0) to (0, 1), giving the normal
        // (1, 0), straight outward. The outline has to run from bottom to top, or the normals
        // point inward.
        const P a = outline[i == 0 ? 0 : i - 1], b = outline[i + 1 < outline.size() ? i + 1 : i];
        // the outward normal of the tangent (dr, dy) is (dy, -dr)
        float nr = b.y - a.y, ny = -(b.r - a.r);
        const float len = std::hypot(nr, ny);
        // Neighbours that coincide give a zero length; dividing by one then keeps the normal at
        // zero instead of NaN.
        nr /= len > 0 ? len : 1;
        ny /= len > 0 ? len : 1;
        if (flip) {
            nr = -nr;
            ny = -ny;
        }
        profile.push_back({outline[i].r, outline[i].y, nr, ny, length > 0 ? along[i] / length : 0});
    }
    MeshBuilder b;
    b.addRevolution(profile, segments);
    return b.build(name);
}

} // namespace

// Radius 0.5 and height 1 with the base at y = 0, so an object's scale is directly its width and
// height. The first and last points lie on the axis and close the ends.
const ModelShapes::MeshPtr& ModelShapes::bottle() {
    static const MeshPtr m = lathe("Bottle",
                                   {{0, 0},
                                    {0.46f, 0},
                                    {0.5f, 0.04f},
                                    {0.5f, 0.58f},
                                    {0.44f, 0.68f},
                                    {0.24f, 0.76f},
                                    {0.17f, 0.82f},
                                    {0.16f, 0.94f},
                                    {0.2f, 0.96f},
                                    {0.2f, 1},
                                    {0, 1}},
                                   20);
    return m;
}

// The belly is widest at 0.38, the neck narrows to 0.28 at a height of 0.88, and the lip flares
// out again above it.
const ModelShapes::MeshPtr& ModelShapes::pot() {
    static const MeshPtr m = lathe("Pot",
                                   {{0, 0},
                                    {0.3f, 0},
                                    {0.42f, 0.12f},
                                    {0.5f, 0.38f},
                                    {0.46f, 0.62f},
                                    {0.32f, 0.8f},
                                    {0.28f, 0.88f},
                                    {0.36f, 0.94f},
                                    {0.36f, 1},
                                    {0, 1}},
                                   20);
    return m;
}

// The outline climbs the outside to the rim at height 1, then comes back down to 0.5 on the
// inside, which hollows the top. The normals there turn up and inward by the same rule.
const ModelShapes::MeshPtr& ModelShapes::plate() {
    static const MeshPtr m = lathe(
        "Plate", {{0, 0}, {0.3f, 0}, {0.36f, 0.3f}, {0.5f, 0.8f}, {0.5f, 1}, {0.34f, 0.5f}, {0, 0.5f}}, 24);
    return m;
}

const ModelShapes::MeshPtr& ModelShapes::balloon() {
    static const MeshPtr m = [] {
        std::vector<P> outline{{0, 0},       {0.06f, 0.02f}, {0.05f, 0.06f}, {0.22f, 0.18f}, {0.4f, 0.38f},
                               {0.5f, 0.6f}, {0.46f, 0.8f},  {0.32f, 0.94f}, {0, 1}};
        // Halves the radius and lifts the shape: y from 0 to 1 becomes 0.9 to 1.5, and the widest
        // ring has radius 0.25 at 1.26. The origin therefore lies 0.9 below the balloon's lowest
        // point.
        for (P& p : outline) p = {p.r * 0.5f, 0.9f + p.y * 0.6f};
        return lathe("Balloon", outline, 20);
    }();
    return m;
}

const ModelShapes::MeshPtr& ModelShapes::cone() {
    static const MeshPtr m = lathe("Cone", {{0, 0}, {0.5f, 0}, {0, 1}}, 16);
    return m;
}

const ModelShapes::MeshPtr& ModelShapes::pumpkin() {
    static const MeshPtr m = [] {
        std::vector<P> outline;
        constexpr int kSteps = 12;
        for (int i = 0; i <= kSteps; ++i) {
            // At the last step the float value of pi is slightly too large and its sine slightly
            // negative, which pow with a fractional exponent turns into NaN. Setting the radius to
            // zero at both poles avoids that and closes the shape.
            const float a = static_cast<float>(i) / kSteps * 3.14159265f;
            // flattened top and bottom, dimpled where the stem sits
            const float r = i == 0 || i == kSteps ? 0 : 0.5f * std::pow(std::sin(a), 0.7f);
            // The ring before the top is at about 0.98 and the top point is lowered to 0.94, which
            // forms the dimple.
            outline.push_back({r, 0.5f - 0.5f * std::cos(a) - (i == kSteps ? 0.06f : 0.0f)});
        }
        return lathe("Pumpkin", outline, 24);
    }();
    return m;
}

const ModelShapes::MeshPtr& ModelShapes::skyDome() {
    static const MeshPtr m = [] {
        // from 20° below the horizon to the zenith; v 0.5 at the horizon
        std::vector<MeshBuilder::ProfilePoint> profile;
        constexpr int kSteps = 16;
        for (int i = 0; i <= kSteps; ++i) {
            // Sixteen steps cover 110 degrees, from -20 to 90. The lower edge stays open.
            const float deg = -20.0f + 110.0f * static_cast<float>(i) / kSteps;
            const float a = deg * 3.14159265f / 180.0f;
            // The cosine of a rounded 90 degrees is not quite zero, so the zenith is set to zero
            // to close the dome.
            const float r = i == kSteps ? 0.0f : std::cos(a);
            // Each side of the horizon has its own rate: v is 0.05 at -20 degrees, 0.5 at 0 and
            // 0.98 at 90, which keeps clear of the texture's edges.
            const float v = deg < 0 ? 0.5f + deg / 20.0f * 0.45f : 0.5f + deg / 90.0f * 0.48f;
            // The normal is the position negated, pointing at the viewer inside.
            profile.push_back({r, std::sin(a), -std::cos(a), -std::sin(a), v});
        }
        MeshBuilder b;
        b.addRevolution(profile, 32);
        return b.build("SkyDome");
    }();
    return m;
}

} // namespace mk::content
