#pragma once
#include "platform/input/Key.h"
#include "platform/math/Vec2.h"

namespace mk {

/// Who moves a finger: the player's own device, or a program pressing in the player's place
/// (a bot). A synthetic finger never changes how the device itself is read.
enum class TouchSource { Device, Synthetic };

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
    TouchSource source = TouchSource::Device;
};

} // namespace mk
