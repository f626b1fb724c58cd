/*
 * Puts a player's texture into a raw image, scaled to fit its area and centred there; inParent()
 * takes the image's parent as that area and leaves the rest to apply().
 */
#include "platform/media/VideoFit.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace mk {

bool VideoFit::apply(RawImage& picture, const RectTransform& area, const VideoPlayer& player) {
    const Texture t = player.texture();
    if (!t || player.width() <= 0 || player.height() <= 0) return false;
    picture.setTexture(t);
    picture.setColor(Color{1, 1, 1, 1});
    auto* rt = static_cast<RectTransform*>(picture.transform());
    const Vec2 room = area.size();
    // The smaller ratio wins, so neither side overflows: 1280x720 in a 1000x1000 area scales by
    // 0.78125 to 1000x562.5, with insets of 0 and 218.75.
    const float scale =
        std::min(room.x / static_cast<float>(player.width()), room.y / static_cast<float>(player.height()));
    const Vec2 fitted{static_cast<float>(player.width()) * scale,
                      static_cast<float>(player.height()) * scale};
    const Vec2 inset{(room.x - fitted.x) / 2, (room.y - fitted.y) / 2};
    // Offsets are written only when they differ, so repeated calls at an unchanged size leave the
    // layout alone.
    if (rt->offsetMin() != inset) rt->setOffsetMin(inset);
    if (rt->offsetMax() != Vec2{-inset.x, -inset.y}) rt->setOffsetMax({-inset.x, -inset.y});
    return true;
}

bool VideoFit::inParent(RawImage* picture, const VideoPlayer* player) {
    if (!picture || !player || !picture->gameObject()->activeInHierarchy()) return false;
    const auto* area = dynamic_cast<const RectTransform*>(picture->transform()->parent());
    return area && apply(*picture, *area, *player);
}

} // namespace mk
