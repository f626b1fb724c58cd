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
// One scale for every gun: z along the width, y along the height.
constexpr float kPixelsPerUnit = 210;

// The corner of gun space at the picture's first pixel: the gun's parts, whatever their extent,
// sit in the middle of the picture, so the gun is centred wherever the picture is.
struct Origin {
    float z, y;
};

Origin originOf(const std::vector<GunCatalog::Part>& parts) {
    float z0 = 0, z1 = 0, y0 = 0, y1 = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const GunCatalog::Part& p = parts[i];
        const float a = p.centre.z - p.size.z * 0.5f, b = p.centre.z + p.size.z * 0.5f;
        const float c = p.centre.y - p.size.y * 0.5f, d = p.centre.y + p.size.y * 0.5f;
        z0 = i == 0 ? a : std::min(z0, a);
        z1 = i == 0 ? b : std::max(z1, b);
        y0 = i == 0 ? c : std::min(y0, c);
        y1 = i == 0 ? d : std::max(y1, d);
    }
    const float half = 0.5f / kPixelsPerUnit;
    return {(z0 + z1) * 0.5f - static_cast<float>(GunPicture::kWidth) * half,
            (y0 + y1) * 0.5f - static_cast<float>(GunPicture::kHeight) * half};
}

std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void fill(std::vector<std::uint8_t>& px, const GunCatalog::Part& part, Origin o) {
    const auto toX = [o](float z) { return static_cast<int>(std::lround((z - o.z) * kPixelsPerUnit)); };
    const auto toY = [o](float y) { return static_cast<int>(std::lround((y - o.y) * kPixelsPerUnit)); };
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
    const std::vector<GunCatalog::Part> parts = GunCatalog::parts(gun);
    const Origin origin = originOf(parts);
    for (const GunCatalog::Part& part : parts) fill(px, part, origin);
    return tex.addSprite(name, tex.add(name, kWidth, kHeight, std::move(px)));
}

} // namespace mk::content
