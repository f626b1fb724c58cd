/*
 * Keeps a value within a range and shows it through the anchors of an optional fill and handle.
 * Range, rounding and value changes meet in set, which constrains, stores, redraws and then
 * notifies. Pointer input enters through follow as a fraction of the track and reaches set by way
 * of setNormalizedValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/ui/RectTransform.h"

namespace mk {

MK_METHODS(Slider, MK_METHOD(Slider, setValue), MK_METHOD(Slider, setNormalizedValue))

void Slider::setMinValue(float v) {
    // The stored value is constrained again right away, so moving a limit can change it and notify
    // listeners.
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
}

void Slider::setValue(float v) {
    set(v, true);
}

void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (math::approximately(min_, max_)) return 0;
    // A reversed range works too, as both differences turn negative: min 10, max 0 and value 4
    // give -6 / -10 = 0.6.
    return math::clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float t) {
    set(math::lerpUnclamped(min_, max_, std::isnan(t) ? 0.0f : math::clamp01(t)), true);
}

void Slider::setDirection(SlideDirection d) {
    direction_ = d;
    showValue();
}

void Slider::setFillRect(RectTransform* rt) {
    fill_ = rt;
    showValue();
}

void Slider::setHandleRect(RectTransform* rt) {
    handle_ = rt;
    showValue();
}

float Slider::constrain(float v) const {
    // The limits may be stored in either order, but the clamp needs the lower one first.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (std::isnan(v)) v = lo;
    v = math::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    const float next = constrain(v);
    const bool changed = next != value_;
    value_ = next;
    showValue();
    if (changed && notify) onValueChanged_.invoke(Value(value_), this);
}

void Slider::showValue() {
    const SlideAxis axis(direction_);
    const float t = normalizedValue();
    if (RectTransform* f = fill_.get()) axis.span(*f, 0, t);
    // Both anchors meet at the value, so the handle's length along the axis comes from its size
    // delta alone.
    if (RectTransform* h = handle_.get()) axis.span(*h, t, t);
}

void Slider::follow(Vec2 screenPoint) {
    RectTransform* track = nullptr;
    if (RectTransform* h = handle_.get()) track = componentCast<RectTransform>(h->parent());
    if (!track)
        if (RectTransform* f = fill_.get()) track = componentCast<RectTransform>(f->parent());
    if (!track) track = componentCast<RectTransform>(transform());
    // The handle follows the constrained value, not the raw pointer: with whole numbers from 0 to
    // 10, a fraction of 0.37 gives 3.7, stored as 4 and shown at 0.4.
    float t = 0;
    if (track && SlideAxis(direction_).fraction(track->screenRect(), screenPoint, 0, &t))
        setNormalizedValue(t);
}

std::uint32_t Slider::pointerEvents() const {
    return pointerEventBit(PointerEventType::Down) | pointerEventBit(PointerEventType::Drag);
}

void Slider::onPointerDown(const PointerEvent& e) {
    if (interactable_) follow(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    if (interactable_) follow(e.position);
}

void Slider::onEnable() {
    showValue();
}

} // namespace mk
