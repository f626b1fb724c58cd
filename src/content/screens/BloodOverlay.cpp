/*
 * Computes a blood picture and its normal map from one density function, so the slopes line up
 * with the splashes, and gives both to a BleedBehavior on a camera. The registry keeps them under
 * fixed names, so warm and addTo share them and only the first call computes pixels.
 */
#include "content/screens/BloodOverlay.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/weapons/BleedBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/TextureRegistry.h"

namespace mk::content {

namespace {

// Blood by the edges: alpha grows toward the border, broken up by a few ragged splashes.
float density(float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.5f;
    // Half the diagonal of the unit square is 0.7071, so edge is 0 in the centre and 1 in a
    // corner.
    const float edge = std::sqrt(dx * dx + dy * dy) / 0.7071f;
    const float ragged = 0.5f + 0.25f * std::sin(x * 23.0f + std::sin(y * 7.0f) * 3.0f) +
                         0.25f * std::sin(y * 19.0f + std::sin(x * 5.0f) * 4.0f);
    // With ragged between 0 and 1, a corner gets 0.71 to 1.67 before the clamp, and the centre
    // gets -0.25, which clamps to fully clear.
    const float v = edge * edge * 1.6f * (0.6f + 0.6f * ragged) - 0.25f;
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

Texture makeImage(TextureRegistry& tex, bool normals) {
    const char* name = normals ? "BloodNormals" : "Blood";
    if (Texture t = tex.findTexture(name)) return t;
    const int n = BloodOverlay::kSize;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / n, fy = (static_cast<float>(y) + 0.5f) / n;
            const float d = density(fx, fy);
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * n + static_cast<std::size_t>(x)) * 4];
            if (normals) {
                // Slope across one pixel to either side. Samples just outside the image are fine,
                // as density is a formula and reads no pixels.
                const float e = 1.0f / n;
                const float gx = density(fx + e, fy) - density(fx - e, fy);
                const float gy = density(fx, fy + e) - density(fx, fy - e);
                // The clamp keeps the result within 0.5 to 254.5, so it fits a byte; flat areas
                // give 127.
                p[0] =
                    static_cast<std::uint8_t>(127.5f + 127.0f * std::fmax(-1.0f, std::fmin(1.0f, -gx * 8)));
                p[1] =
                    static_cast<std::uint8_t>(127.5f + 127.0f * std::fmax(-1.0f, std::fmin(1.0f, -gy * 8)));
                p[2] = 255;
                p[3] = 255;
            } else {
                p[0] = static_cast<std::uint8_t>(110 + 60 * d);
                p[1] = 4;
                p[2] = 6;
                p[3] = static_cast<std::uint8_t>(255 * d);
            }
        }
    return tex.add(name, n, n, std::move(px));
}

} // namespace

void BloodOverlay::warm() {
    TextureRegistry& tex = TextureRegistry::current();
    makeImage(tex, false);
    makeImage(tex, true);
}

BleedBehavior* BloodOverlay::addTo(Camera& camera) {
    TextureRegistry& tex = TextureRegistry::current();
    auto* bleed = camera.gameObject()->addComponent<BleedBehavior>();
    bleed->Image = makeImage(tex, false);
    bleed->Normals = makeImage(tex, true);
    return bleed;
}

} // namespace mk::content
