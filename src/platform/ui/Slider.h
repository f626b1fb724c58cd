#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/ListenerList.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SlideAxis.h"

namespace mk {

/// A value between a minimum and a maximum, set by pressing or dragging along the track
/// (the handle's parent rect, else the fill's parent, else the slider's own rect). The
/// fill rect's anchors span the value and the handle's anchors sit at it.
class Slider : public Behaviour, public PointerHandler {
    MK_COMPONENT(Slider, Behaviour)
public:
    float minValue() const { return min_; }
    void setMinValue(float v);
    float maxValue() const { return max_; }
    void setMaxValue(float v);
    /// Values round to whole numbers.
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);

    float value() const { return value_; }
    /// Clamped to the range (and rounded with whole numbers); listeners hear of a change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// The value as a fraction of the range, 0 for an empty range.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    SlideDirection direction() const { return direction_; }
    void setDirection(SlideDirection d);
    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* rt);
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* rt);
    /// Called with the new value (a float) whenever it changes.
    ListenerList& onValueChanged() { return onValueChanged_; }

    std::uint32_t pointerEvents() const override;
    bool usesDragThreshold() const override { return false; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEnable() override;

private:
    float constrain(float v) const;
    void set(float v, bool notify);
    void follow(Vec2 screenPoint);
    void showValue();

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    bool interactable_ = true;
    SlideDirection direction_ = SlideDirection::LeftToRight;
    Ref<RectTransform> fill_, handle_;
    ListenerList onValueChanged_;
};

} // namespace mk
