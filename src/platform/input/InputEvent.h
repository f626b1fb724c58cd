#pragma once
#include "platform/input/Key.h"
#include "platform/math/Vec2.h"

namespace mk {

/// One raw change fed by a driver; the input system applies it at the start of the next frame.
struct InputEvent {
    enum class Type {
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        MouseMove,
        MouseButton,
        Key,
        TouchScreen
    };
    Type type = Type::MouseMove;
    int finger = 0;  ///< touches: finger id; mouse buttons: 0 left, 1 right, 2 middle
    Vec2 position{}; ///< pixels, origin bottom-left
    Key key = Key::None;
    bool down = false;      ///< buttons and keys: pressed; touch screen: present
    bool fromMouse = false; ///< a touch made up from the mouse on a machine without a touch screen
};

} // namespace mk
