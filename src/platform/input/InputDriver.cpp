/*
 * Turns simulated device actions into InputEvents and pushes them to the running program's
 * InputSystem. No input state changes here: the events wait in that system's queue until its next
 * beginFrame, which takes them in the order of the calls.
 */
#include "platform/input/InputDriver.h"

#include "platform/input/InputSystem.h"

namespace mk {

namespace {
void feed(InputEvent::Type type, int finger, Vec2 position, bool down = false, Key k = Key::None,
          TouchSource source = TouchSource::Device) {
    InputEvent e{type, finger, position, k, down};
    e.source = source;
    InputSystem::current().push(e);
}
} // namespace

void InputDriver::touchBegin(int finger, Vec2 position, TouchSource source) {
    feed(InputEvent::Type::TouchBegin, finger, position, false, Key::None, source);
}
void InputDriver::touchMove(int finger, Vec2 position, TouchSource source) {
    feed(InputEvent::Type::TouchMove, finger, position, false, Key::None, source);
}
void InputDriver::touchEnd(int finger, Vec2 position, TouchSource source) {
    feed(InputEvent::Type::TouchEnd, finger, position, false, Key::None, source);
}
void InputDriver::touchCancel(int finger) {
    feed(InputEvent::Type::TouchCancel, finger, {});
}
// Both events are queued together; InputSystem::applyTouch then carries the end over, because the
// finger has already changed in that pass.
void InputDriver::tap(int finger, Vec2 position, TouchSource source) {
    touchBegin(finger, position, source);
    touchEnd(finger, position, source);
}
void InputDriver::mouseMove(Vec2 position) {
    feed(InputEvent::Type::MouseMove, 0, position);
}
// The button number travels in the finger field; no position is needed, as the system uses the
// last mouse position it applied.
void InputDriver::mouseButton(int button, bool down) {
    feed(InputEvent::Type::MouseButton, button, {}, down);
}
void InputDriver::key(Key k, bool down) {
    feed(InputEvent::Type::Key, 0, {}, down, k);
}
void InputDriver::setTouchScreen(bool present) {
    feed(InputEvent::Type::TouchScreen, 0, {}, present);
}

} // namespace mk
