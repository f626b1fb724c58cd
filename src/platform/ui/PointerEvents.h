#pragma once
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/ListenerList.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerHandler.h"

namespace mk {

/// Scene wiring of pointer events to methods by name: per kind of event, a list of
/// (target, method) calls. It takes only the kinds it has listeners for; the others pass
/// on to its parents. Without an argument of their own, calls get the pointer position (Vec2).
class PointerEvents : public Behaviour, public PointerHandler {
    MK_COMPONENT(PointerEvents, Behaviour)
public:
    void add(PointerEventType type, Component* target, std::string method, Value argument = {});
    ListenerList& listeners(PointerEventType type);

    std::uint32_t pointerEvents() const override;
    void onPointerDown(const PointerEvent& e) override { fire(e); }
    void onPointerUp(const PointerEvent& e) override { fire(e); }
    void onPointerClick(const PointerEvent& e) override { fire(e); }
    void onBeginDrag(const PointerEvent& e) override { fire(e); }
    void onDrag(const PointerEvent& e) override { fire(e); }
    void onEndDrag(const PointerEvent& e) override { fire(e); }
    void onPointerEnter(const PointerEvent& e) override { fire(e); }
    void onPointerExit(const PointerEvent& e) override { fire(e); }

private:
    static constexpr std::size_t kKinds = 8;
    void fire(const PointerEvent& e);
    std::array<ListenerList, kKinds> lists_;
};

} // namespace mk
