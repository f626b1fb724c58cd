#pragma once
#include <cstdint>

#include "platform/ui/PointerEvent.h"

namespace mk {

/// Mixed into a Behaviour that takes pointer events from the event system. An event goes
/// to the topmost widget under the pointer, or to the first of its parents with a handler
/// that takes that kind; enter and exit go to every object the pointer comes onto or leaves.
/// Only active and enabled handlers are called.
class PointerHandler {
public:
    /// pointerEventBit()s of the kinds taken; other kinds pass on to the parents.
    virtual std::uint32_t pointerEvents() const = 0;
    /// False starts a drag at the first movement rather than past the event system's threshold.
    virtual bool usesDragThreshold() const { return true; }

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

} // namespace mk
