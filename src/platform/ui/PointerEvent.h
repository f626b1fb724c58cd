#pragma once
#include <cstdint>

#include "platform/math/Vec2.h"

namespace mk {

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag, Enter, Exit };

constexpr std::uint32_t pointerEventBit(PointerEventType t) {
    return 1u << static_cast<unsigned>(t);
}

/// What a widget learns about one pointer event. Positions are pixels, origin bottom-left.
struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    /// The finger id (0 for the mouse).
    int pointerId = 0;
    Vec2 position{};
    /// Movement since the pointer's previous event.
    Vec2 delta{};
    Vec2 pressPosition{};
    bool dragging = false;
};

} // namespace mk
