#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/ListenerList.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SlideAxis.h"

namespace mk {

/// A scroll position in [0, 1] with a handle whose length is `size` of the track (the
/// handle's parent rect, else the bar's own). Pressing or dragging centres the handle
/// under the pointer.
class Scrollbar : public Behaviour, public PointerHandler {
    MK_COMPONENT(Scrollbar, Behaviour)
public:
    float value() const { return value_; }
    /// Clamped to [0, 1] (and to the steps when there are any); listeners hear of a change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// Handle length as a fraction of the track, [0, 1].
    float size() const { return size_; }
    void setSize(float s);
    /// 0 or 1: any value; 2 or more: that many evenly spaced values.
    int numberOfSteps() const { return steps_; }
    void setNumberOfSteps(int n);
    SlideDirection direction() const { return direction_; }
    void setDirection(SlideDirection d);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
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

    float value_ = 0;
    float size_ = 0.2f;
    int steps_ = 0;
    SlideDirection direction_ = SlideDirection::LeftToRight;
    bool interactable_ = true;
    Ref<RectTransform> handle_;
    ListenerList onValueChanged_;
};

} // namespace mk
