#include "content/guns/GunPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/guns/GunCatalog.h"
#include "platform/render/TextureRegistry.h"

namespace mk::content {

namespace {
// The window of gun space the pictures show: z along the width, y along the height.
constexpr float kPixelsPerUnit = 210;
constexpr float kFirstZ = -0.55f;
constexpr float kLowestY = -0.3f;

std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void fill(std::vector<std::uint8_t>& px, const GunCatalog::Part& part) {
    const auto toX = [](float z) { return static_cast<int>(std::lround((z - kFirstZ) * kPixelsPerUnit)); };
    const auto toY = [](float y) { return static_cast<int>(std::lround((y - kLowestY) * kPixelsPerUnit)); };
    const int x0 = std::max(0, toX(part.centre.z - part.size.z * 0.5f));
    const int x1 = std::min(GunPicture::kWidth, toX(part.centre.z + part.size.z * 0.5f));
    const int y0 = std::max(0, toY(part.centre.y - part.size.y * 0.5f));
    const int y1 = std::min(GunPicture::kHeight, std::max(y0 + 2, toY(part.centre.y + part.size.y * 0.5f)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // a dark rim and a lighter upper half give each box some shape
            const bool rim = x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1;
            const float light = rim ? 0.55f : (y >= (y0 + y1) / 2 ? 1.15f : 0.9f);
            std::uint8_t* p =
                &px[(static_cast<std::size_t>(y) * GunPicture::kWidth + static_cast<std::size_t>(x)) * 4];
            p[0] = channel(part.color.r * light);
            p[1] = channel(part.color.g * light);
            p[2] = channel(part.color.b * light);
            p[3] = 255;
        }
}
} // namespace

Sprite GunPicture::of(int gun) {
    const std::string name = "GunPicture" + std::to_string(gun + 1);
    TextureRegistry& tex = TextureRegistry::current();
    if (Sprite s = tex.findSprite(name); !s.isNull()) return s;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    for (const GunCatalog::Part& part : GunCatalog::parts(gun)) fill(px, part);
    return tex.addSprite(name, tex.add(name, kWidth, kHeight, std::move(px)));
}

} // namespace mk::content
