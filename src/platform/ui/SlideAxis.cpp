/*
 * Maps screen points to fractions along a slide direction, and fractions to anchors, hiding the
 * vertical and reversed cases from callers.
 */
#include "platform/ui/SlideAxis.h"

#include "platform/math/MathUtil.h"
#include "platform/ui/RectTransform.h"

namespace mk {

bool SlideAxis::fraction(Rect area, Vec2 point, float inset, float* out) const {
    const float start = vertical() ? area.y : area.x;
    const float length = (vertical() ? area.height : area.width) - 2 * inset;
    if (length <= 0) return false;
    // Start 100, length 200 and inset 20 put point 180 at 60 / 160 = 0.375.
    float t = math::clamp01(((vertical() ? point.y : point.x) - start - inset) / length);
    *out = reversed() ? 1 - t : t;
    return true;
}

void SlideAxis::span(RectTransform& rt, float from, float to) const {
    // Reversing mirrors and swaps the ends, keeping lo below hi: 0.2 to 0.5 becomes 0.5 to 0.8.
    const float lo = reversed() ? 1 - to : from;
    const float hi = reversed() ? 1 - from : to;
    Vec2 min = rt.anchorMin(), max = rt.anchorMax();
    (vertical() ? min.y : min.x) = lo;
    (vertical() ? max.y : max.x) = hi;
    rt.setAnchors(min, max);
}

} // namespace mk
