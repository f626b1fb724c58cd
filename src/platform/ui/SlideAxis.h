#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace mk {

class RectTransform;

/// Which way a slider or scroll bar grows.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// The axis and sense of a slide direction, and the two things sliders and scroll bars do with it.
class SlideAxis {
public:
    explicit SlideAxis(SlideDirection d) : d_(d) {}
    bool vertical() const { return d_ == SlideDirection::BottomToTop || d_ == SlideDirection::TopToBottom; }
    bool reversed() const { return d_ == SlideDirection::RightToLeft || d_ == SlideDirection::TopToBottom; }
    /// Where `point` lies along `area` (pixels), 0 at the start of the direction, 1 at its end,
    /// with `inset` pixels left out at both ends; clamped. False for an empty area.
    bool fraction(Rect area, Vec2 point, float inset, float* out) const;
    /// Places `rt`'s anchors along the axis to span [from, to] of the direction.
    void span(RectTransform& rt, float from, float to) const;

private:
    SlideDirection d_;
};

} // namespace mk
