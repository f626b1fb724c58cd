#pragma once
#include "platform/render/Sprite.h"

namespace mk::content {

/// The side view of a gun of the catalogue as a sprite ("GunPicture1".."GunPicture20"),
/// drawn from the same parts as the gun's model at one scale for every gun, so a longer
/// gun looks longer. Made in the running program's registry on first use.
class GunPicture {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 96;
    static Sprite of(int gun);
};

} // namespace mk::content
