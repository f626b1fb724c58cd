/*
 * Keeps a scroll value and mirrors it in the handle's anchors. Value and step changes pass through
 * set, which constrains, stores, redraws and then notifies, while size, direction and handle
 * changes only redraw. Presses and drags go through follow, which turns the pointer position into
 * a fraction of the track and hands it to setValue.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/ui/RectTransform.h"

namespace mk {

MK_METHODS(Scrollbar, MK_METHOD(Scrollbar, setValue))

void Scrollbar::setValue(float v) {
    set(v, true);
}

void Scrollbar::setValueWithoutNotify(float v) {
    set(v, false);
}

void Scrollbar::setSize(float s) {
    size_ = std::isnan(s) ? 0.0f : math::clamp01(s);
    showValue();
}

void Scrollbar::setNumberOfSteps(int n) {
    steps_ = n < 0 ? 0 : n;
    set(value_, true);
}

void Scrollbar::setDirection(SlideDirection d) {
    direction_ = d;
    showValue();
}

void Scrollbar::setHandleRect(RectTransform* rt) {
    handle_ = rt;
    showValue();
}

float Scrollbar::constrain(float v) const {
    v = std::isnan(v) ? 0.0f : math::clamp01(v);
    // Five steps lie 1/4 apart, so 0.6 becomes round(2.4) / 4 = 0.5. Requiring more than one step
    // also keeps the divisor above zero.
    if (steps_ > 1) v = std::round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    return v;
}

void Scrollbar::set(float v, bool notify) {
    const float next = constrain(v);
    const bool changed = next != value_;
    value_ = next;
    showValue();
    // Invoked last, so a listener sees the stored value and a handle already moved.
    if (changed && notify) onValueChanged_.invoke(Value(value_), this);
}

void Scrollbar::showValue() {
    RectTransform* h = handle_.get();
    if (!h) return;
    // The value moves the handle over the free part only: value 0.5 with size 0.2 spans 0.4 to
    // 0.6.
    const float from = value_ * (1 - size_);
    SlideAxis(direction_).span(*h, from, from + size_);
}

void Scrollbar::follow(Vec2 screenPoint) {
    RectTransform* track = nullptr;
    if (RectTransform* h = handle_.get()) track = componentCast<RectTransform>(h->parent());
    if (!track) track = componentCast<RectTransform>(transform());
    if (!track) return;
    const SlideAxis axis(direction_);
    const Rect r = track->screenRect();
    // The handle's centre travels the track less half a handle at each end.
    const float inset = (axis.vertical() ? r.height : r.width) * size_ * 0.5f;
    float t = 0;
    if (axis.fraction(r, screenPoint, inset, &t)) setValue(t);
}

std::uint32_t Scrollbar::pointerEvents() const {
    return pointerEventBit(PointerEventType::Down) | pointerEventBit(PointerEventType::Drag);
}

void Scrollbar::onPointerDown(const PointerEvent& e) {
    if (interactable_) follow(e.position);
}

void Scrollbar::onDrag(const PointerEvent& e) {
    if (interactable_) follow(e.position);
}

void Scrollbar::onEnable() {
    showValue();
}

} // namespace mk
