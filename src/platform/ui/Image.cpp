/*
 * Keeps an image's fill settings within range and sizes its rect to its sprite.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/ui/RectTransform.h"

namespace mk {

MK_METHODS(Image, MK_METHOD(Image, setFillAmount), MK_METHOD(Image, setNativeSize))

namespace {
int maxOrigin(Image::FillMethod m) {
    return m == Image::FillMethod::Horizontal || m == Image::FillMethod::Vertical ? 1 : 3;
}
} // namespace

void Image::setFillMethod(FillMethod m) {
    fillMethod_ = m;
    // Going from Radial360 with origin 3 to Horizontal leaves origin 1.
    fillOrigin_ = math::clamp(fillOrigin_, 0, maxOrigin(m));
}

void Image::setFillOrigin(int origin) {
    fillOrigin_ = math::clamp(origin, 0, maxOrigin(fillMethod_));
}

void Image::setFillAmount(float amount) {
    // NaN is tested first because comparisons with it are false, so a clamp cannot be relied on to
    // catch it.
    fillAmount_ = std::isnan(amount) ? 0.0f : math::clamp01(amount);
}

Vec2 Image::nativeSize() const {
    if (!sprite_) return {};
    const Rect r = sprite_.rect();
    return {r.width, r.height};
}

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    const Vec2 n = nativeSize();
    // With stretched anchors the size delta is what the span lacks.
    const Vec2 span = rt->size() - rt->sizeDelta();
    // If the anchors span 300 pixels and the sprite is 100 wide, the delta becomes -200.
    rt->setSizeDelta(n - span);
}

} // namespace mk
