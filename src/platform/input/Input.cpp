/*
 * Static front for behaviour code: each call looks up the running program's InputSystem and
 * returns that system's answer. No input state is kept here, so the rules for ranges, unknown
 * names and touch-as-mouse are those of InputSystem. Answers change when its beginFrame applies
 * the queued events, not when a driver feeds them.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace mk {

namespace {
// Looked up on each call rather than cached, so no reference outlives the program it came from.
InputSystem& sys() {
    return InputSystem::current();
}
} // namespace

int Input::touchCount() {
    return sys().touchCount();
}
Touch Input::getTouch(int i) {
    return sys().touch(i);
}
bool Input::multiTouchEnabled() {
    return sys().multiTouchEnabled();
}
void Input::setMultiTouchEnabled(bool on) {
    sys().setMultiTouchEnabled(on);
}
bool Input::touchSupported() {
    return sys().touchScreen();
}
Vec2 Input::mousePosition() {
    return sys().mousePosition();
}
bool Input::getMouseButton(int button) {
    return sys().mouseHeld(button);
}
bool Input::getMouseButtonDown(int button) {
    return sys().mouseDown(button);
}
bool Input::getMouseButtonUp(int button) {
    return sys().mouseUp(button);
}
bool Input::getKey(Key k) {
    return sys().keyHeld(k);
}
bool Input::getKeyDown(Key k) {
    return sys().keyDown(k);
}
bool Input::getKeyUp(Key k) {
    return sys().keyUp(k);
}
bool Input::anyKey() {
    return sys().anyKeyHeld();
}
bool Input::anyKeyDown() {
    return sys().anyKeyDown();
}
bool Input::getButton(std::string_view name) {
    return sys().buttonHeld(name);
}
bool Input::getButtonDown(std::string_view name) {
    return sys().buttonDown(name);
}
bool Input::getButtonUp(std::string_view name) {
    return sys().buttonUp(name);
}
float Input::getAxis(std::string_view name) {
    return sys().axis(name);
}
float Input::getAxisRaw(std::string_view name) {
    return sys().axisRaw(name);
}

} // namespace mk
