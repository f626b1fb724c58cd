/*
 * Keeps one listener list per kind of pointer event, indexed by the enum's value, and runs the
 * matching list when an event arrives.
 */
#include "platform/ui/PointerEvents.h"

namespace mk {

MK_METHODS(PointerEvents)

static_assert(static_cast<std::size_t>(PointerEventType::Exit) + 1 == 8, "one list per kind of event");

void PointerEvents::add(PointerEventType type, Component* target, std::string method, Value argument) {
    listeners(type).addPersistent(target, std::move(method), std::move(argument));
}

ListenerList& PointerEvents::listeners(PointerEventType type) {
    return lists_[static_cast<std::size_t>(type)];
}

std::uint32_t PointerEvents::pointerEvents() const {
    std::uint32_t bits = 0;
    // Worked out afresh on each call, so adding or removing listeners takes effect at once.
    // Listeners for Down and Click alone give 1 | 4 = 5.
    for (std::size_t i = 0; i < kKinds; ++i)
        if (!lists_[i].empty()) bits |= pointerEventBit(static_cast<PointerEventType>(i));
    return bits;
}

void PointerEvents::fire(const PointerEvent& e) {
    lists_[static_cast<std::size_t>(e.type)].invoke(Value(e.position), this);
}

} // namespace mk
