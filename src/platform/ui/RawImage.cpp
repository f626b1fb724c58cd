/*
 * Sizes a raw image's rect to the pixels of the texture part it shows.
 */
#include "platform/ui/RawImage.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace mk {

MK_METHODS(RawImage)

void RawImage::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    // A texture 200 pixels wide with a uv width of -0.5 gives 100.
    const Vec2 n{static_cast<float>(texture_.width()) * std::fabs(uvRect_.width),
                 static_cast<float>(texture_.height()) * std::fabs(uvRect_.height)};
    rt->setSizeDelta(n - (rt->size() - rt->sizeDelta()));
}

} // namespace mk
