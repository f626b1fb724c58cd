/*
 * Turns a finger on the joystick's background into a direction no longer than 1 and moves the knob
 * to match. A press goes through the same path as a drag, so it counts before the finger moves.
 * The result stays in inputvector until the release clears it, and Horizontal and Vertical read it
 * from there, turning to the input axes when their component is exactly zero. Static members share
 * whether the stick is in use and which finger id was stored.
 */
#include "game/weapons/Virtualjoystick.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace mk {

bool Virtualjoystick::isJoystickmoving = false;
Ref<Virtualjoystick> Virtualjoystick::Obj;
// -1 stands for no finger.
int Virtualjoystick::Fingerid = -1;
int Virtualjoystick::Fingerid1 = -1;

MK_STATIC_RESET {
    Virtualjoystick::isJoystickmoving = false;
    Virtualjoystick::Obj = nullptr;
    Virtualjoystick::Fingerid = -1;
    Virtualjoystick::Fingerid1 = -1;
}

MK_METHODS(Virtualjoystick)

namespace {
// The screen point in the rect's own units, relative to its pivot; false for a rect with no area on screen.
bool screenToLocal(const RectTransform& rt, Vec2 screen, Vec2& local) {
    const Rect onScreen = rt.screenRect();
    if (onScreen.width == 0 || onScreen.height == 0) return false;
    const Rect own = rt.rect();
    // Carries the share of the way across over to the rect's own units: 200 into a screen width of
    // 400 is half, so an own rect from -200 to 0 gives -100.
    local = {own.x + (screen.x - onScreen.x) / onScreen.width * own.width,
             own.y + (screen.y - onScreen.y) / onScreen.height * own.height};
    return true;
}
} // namespace

void Virtualjoystick::onCreate() {
    Obj = this;
}

void Virtualjoystick::onStart() {
    Bgimage = getComponent<Image>();
    if (!Bgimage) Log::warn("Virtualjoystick: no background image on " + gameObject()->name());
}

std::uint32_t Virtualjoystick::pointerEvents() const {
    return pointerEventBit(PointerEventType::Down) | pointerEventBit(PointerEventType::Drag) |
           pointerEventBit(PointerEventType::Up);
}

void Virtualjoystick::onDrag(const PointerEvent& e) {
    Image* bg = Bgimage.get();
    RectTransform* rt = bg ? bg->rectTransform() : nullptr;
    Vec2 p;
    if (!rt || !screenToLocal(*rt, e.position, p)) return;
    const Vec2 size = rt->size();
    if (size.x == 0 || size.y == 0) return;
    p.x /= size.x;
    p.y /= size.y;
    // With the pivot at the lower right, x runs from -1 to 0 and y from 0 to 1 after the division,
    // and both are stretched to [-1, 1]. In a 200 by 200 rect the point (-50, 150) gives 0.5 and
    // 0.5, and the knob goes to (50, 50). The upper right corner gives (1, 1), which is shortened
    // to about 0.71 each.
    inputvector = {2 * p.x + 1, 0, 2 * p.y - 1};
    if (inputvector.length() > 1) inputvector = inputvector.normalized();
    if (Image* knob = Joystickimage.get())
        if (RectTransform* k = knob->rectTransform())
            k->setAnchoredPosition({inputvector.x * size.x * 0.5f, inputvector.z * size.y * 0.5f});
}

void Virtualjoystick::onPointerDown(const PointerEvent& e) {
    onDrag(e);
    isJoystickmoving = true;
    StoreFingerId();
}

void Virtualjoystick::onPointerUp(const PointerEvent&) {
    inputvector = {};
    if (Image* knob = Joystickimage.get())
        if (RectTransform* k = knob->rectTransform()) k->setAnchoredPosition({0, 0});
    isJoystickmoving = false;
    Fingerid = -1;
}

float Virtualjoystick::Horizontal() const {
    return inputvector.x != 0 ? inputvector.x : Input::getAxis("Horizontal");
}

float Virtualjoystick::Vertical() const {
    return inputvector.z != 0 ? inputvector.z : Input::getAxis("Vertical");
}

void Virtualjoystick::StoreFingerId() {
    for (int i = 0; i < Input::touchCount(); ++i) Fingerid = Input::getTouch(i).fingerId;
}

void Virtualjoystick::StoreFingerId1() {
    for (int i = 0; i < Input::touchCount(); ++i) Fingerid1 = Input::getTouch(i).fingerId;
}

} // namespace mk
