/*
 * Turns queued raw events into a stable picture of touches, mouse, keys and axes for one frame.
 * beginFrame first retires last frame's edges and finished touches, then applies the queue, and
 * last derives the merged mouse and the smoothed axes from the result. Events that come too early
 * for their key or finger return to the queue for the next pass. The physical mouse is kept in
 * realMouse_ and realMousePos_, while readers see mouseButtons_ and mouse_, where a finger may
 * stand in for the left button.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"

namespace mk {

namespace {
struct ButtonDef {
    std::string_view name;
    int mouseButton; // -1: none
    Key key;
};

struct AxisDef {
    std::string_view name;
    Key negative, negativeAlt, positive, positiveAlt;
};

// A name's position here is the index findButton returns. A button reads its mouse button, if it
// has one, and its key.
constexpr ButtonDef kButtons[] = {
    {"Fire1", 0, Key::LeftCtrl}, {"Fire2", 1, Key::LeftAlt},  {"Fire3", 2, Key::LeftShift},
    {"Jump", -1, Key::Space},    {"Submit", -1, Key::Return}, {"Cancel", -1, Key::Escape},
    {"Back", -1, Key::Escape},
};
// Each row shares its index with axisValue_, so that array must have at least as many entries as
// this table has rows.
constexpr AxisDef kAxes[] = {
    {"Horizontal", Key::LeftArrow, Key::A, Key::RightArrow, Key::D},
    {"Vertical", Key::DownArrow, Key::S, Key::UpArrow, Key::W},
};
// Units per second the smoothed axes travel; a full press takes a third of a second.
constexpr float kAxisSpeed = 3.0f;
constexpr std::size_t kQueueReserve = 256;

bool live(TouchPhase p) {
    return p != TouchPhase::Ended && p != TouchPhase::Canceled;
}
} // namespace

// Both vectors get the reserve because beginFrame swaps them, so each takes its turn as the queue.
InputSystem::InputSystem(Program&) {
    queue_.reserve(kQueueReserve);
    processing_.reserve(kQueueReserve);
}

InputSystem& InputSystem::current() {
    return Program::current().system<InputSystem>();
}

// The observer hears an event once: carried events and touches made from the mouse enter by other
// paths and are not reported.
void InputSystem::push(const InputEvent& e) {
    if (observer_) observer_(e);
    queue_.push_back(e);
}

// ---------------------------------------------------------------- the frame

void InputSystem::beginFrame() {
    // Must run before the events are applied: a finger that ended last frame frees its slot here,
    // so a carried TouchBegin with the same id starts a new touch instead of meeting the old one.
    advanceTouches();
    // Only the marks of one frame are cleared; held stays until an event changes it.
    for (KeyState& k : keys_) k.down = k.up = k.changed = k.deferred = false;
    for (KeyState& b : realMouse_) b.down = b.up = b.changed = b.deferred = false;
    deferredCount_ = 0;
    // Events carried from this pass go back into queue_, ahead of anything pushed later.
    processing_.swap(queue_);
    for (const InputEvent& e : processing_) apply(e);
    processing_.clear();
    updateMouse();
    updateAxes(Time::unscaledDeltaTime());
}

// Compacts the table in place and keeps its order, so slot 0 stays the oldest finger. With three
// touches of which the first has ended, the other two move to slots 0 and 1. kept never exceeds i,
// so no unread slot is overwritten.
void InputSystem::advanceTouches() {
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        TouchSlot s = touches_[static_cast<std::size_t>(i)];
        if (!live(s.touch.phase)) continue;
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = {};
        s.changed = false;
        touches_[static_cast<std::size_t>(kept++)] = s;
    }
    touchCount_ = kept;
}

void InputSystem::updateMouse() {
    // Last frame's merged state, read before the next line overwrites it; the edges below are
    // measured against it.
    const bool leftBefore = mouseButtons_[0].held;
    mouseButtons_ = realMouse_;
    mouse_ = realMousePos_;
    if (touchCount_ == 0 || (!touchScreen_ && !touches_[0].synthetic)) return;
    // Phones have no mouse: the first finger stands in for the left button, merged with a
    // real mouse so that the two together press and release it once. A bot's finger does the
    // same on any machine, as it would on the phone it stands in for.
    const Touch& first = touches_[0].touch;
    mouse_ = first.position;
    KeyState& left = mouseButtons_[0];
    // If the mouse already holds the button when a finger lands, leftBefore is true and down stays
    // false. If the finger then lifts while the mouse still holds, held stays true and up stays
    // false; up comes only when the last of the two lets go.
    left.held = left.held || live(first.phase);
    left.down = !leftBefore && (left.down || first.phase == TouchPhase::Began);
    left.up = !left.held && (left.up || !live(first.phase));
}

void InputSystem::updateAxes(float dt) {
    for (std::size_t i = 0; i < std::size(kAxes); ++i) {
        const float target = rawAxis(static_cast<int>(i));
        float& v = axisValue_[i];
        // On reversal the old travel is dropped: at 1 with target -1 and dt 0.1 the value becomes
        // 0, then -0.3. With no key held the target is 0, the product is 0, and the value glides
        // back instead.
        if (target * v < 0) v = 0;
        v = math::moveTowards(v, target, kAxisSpeed * dt);
    }
}

// ---------------------------------------------------------------- applying events

void InputSystem::apply(const InputEvent& e) {
    switch (e.type) {
    case InputEvent::Type::Key:
        if (e.key == Key::None || e.key == Key::Count) return;
        applyButton(keys_[index(e.key)], e);
        return;
    case InputEvent::Type::MouseButton: {
        if (e.finger < 0 || e.finger >= kMouseButtons) return;
        KeyState& s = realMouse_[static_cast<std::size_t>(e.finger)];
        const bool wasHeld = s.held;
        applyButton(s, e);
        // The touch follows the state, not the event: a repeated press makes no second touch, and
        // a carried release ends the touch only in the frame where it is applied.
        if (e.finger == 0 && !touchScreen_ && s.held != wasHeld) {
            InputEvent t{e.down ? InputEvent::Type::TouchBegin : InputEvent::Type::TouchEnd, 0,
                         realMousePos_};
            t.fromMouse = true;
            applyTouch(t);
        }
        return;
    }
    case InputEvent::Type::MouseMove:
        realMousePos_ = e.position;
        // Without a finger 0 the mouse is just hovering and only its position changes.
        if (!touchScreen_ && findTouch(0)) {
            InputEvent t{InputEvent::Type::TouchMove, 0, e.position};
            t.fromMouse = true;
            applyTouch(t);
        }
        return;
    case InputEvent::Type::TouchScreen:
        setTouchScreen(e.down);
        return;
    case InputEvent::Type::TouchBegin:
    case InputEvent::Type::TouchMove:
    case InputEvent::Type::TouchEnd:
    case InputEvent::Type::TouchCancel:
        // A driver that reports fingers has a touch screen; a bot's fingers say nothing of it.
        if (!e.fromMouse && e.source == TouchSource::Device && !touchScreen_) setTouchScreen(true);
        // Touches made from the mouse arrive here when they were carried from an earlier frame; if
        // a touch screen has been reported since, they no longer apply.
        if (e.fromMouse && touchScreen_) return;
        applyTouch(e);
        return;
    }
}

void InputSystem::applyButton(KeyState& s, const InputEvent& e) {
    // Once one event is carried, the later ones for this key must follow it to keep their order.
    // For press, release, press in one frame, the second press matches held and would otherwise be
    // dropped, leaving the key released after the carried release. As written, the three changes
    // take three frames.
    if (s.deferred || (s.changed && s.held != e.down)) {
        s.deferred = true;
        carry(e);
        return;
    }
    if (s.held == e.down) return;
    s.held = e.down;
    (e.down ? s.down : s.up) = true;
    s.changed = true;
}

void InputSystem::applyTouch(const InputEvent& e) {
    if (fingerDeferred(e.finger)) {
        carry(e);
        return;
    }
    TouchSlot* slot = findTouch(e.finger);
    // the mouse and a bot's finger 0 keep apart: neither moves or ends the other
    if (slot && (e.fromMouse ? !slot->fromMouse : slot->fromMouse && e.source == TouchSource::Synthetic))
        return;
    // Set by a begin, an end or a cancel, but not by a move. A begin and end fed together thus
    // show Began, then Ended a frame later, while a move and an end can share one frame.
    if (slot && slot->changed) {
        deferFinger(e.finger);
        carry(e);
        return;
    }
    Touch* t = slot ? &slot->touch : nullptr;
    switch (e.type) {
    case InputEvent::Type::TouchBegin:
        if (t) { // already down: the driver lost an end; take it as a move
            if (e.position == t->position) return;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Moved;
            return;
        }
        // A finger refused here gets no slot, so its later moves and its end find nothing and are
        // ignored.
        if (touchCount_ >= kMaxTouches || (!multiTouch_ && touchCount_ > 0)) return;
        touches_[static_cast<std::size_t>(touchCount_++)] =
            TouchSlot{Touch{e.finger, TouchPhase::Began, e.position, {}}, true, e.fromMouse,
                      e.source == TouchSource::Synthetic};
        return;
    case InputEvent::Type::TouchMove:
        if (!t || e.position == t->position) return;
        // Deltas add up over the frame: moves from x 10 to 14 and then 20 give 4 + 6 = 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Moved;
        return;
    case InputEvent::Type::TouchEnd:
    case InputEvent::Type::TouchCancel:
        if (!t) return;
        // A cancel carries no useful position (InputDriver::touchCancel feeds an empty one), so
        // the touch stays at its last spot.
        if (e.type == InputEvent::Type::TouchEnd) {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
        }
        t->phase = e.type == InputEvent::Type::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        slot->changed = true;
        return;
    default:
        return;
    }
}

// Runs inside the event pass, before the touch that may have triggered it is applied. If the mouse
// holds finger 0 when a device finger 0 lands, the mouse's touch is canceled and marked changed,
// so the new begin is carried until the slot is free.
void InputSystem::setTouchScreen(bool on) {
    if (on == touchScreen_) return;
    touchScreen_ = on;
    // Fingers of the other kind of pointer end here, at once: nothing would end them later.
    for (int i = 0; i < touchCount_; ++i) {
        TouchSlot& s = touches_[static_cast<std::size_t>(i)];
        if (!live(s.touch.phase)) continue;
        s.touch.phase = TouchPhase::Canceled;
        s.changed = true;
    }
}

bool InputSystem::fingerDeferred(int finger) const {
    for (int i = 0; i < deferredCount_; ++i)
        if (deferredFingers_[static_cast<std::size_t>(i)] == finger) return true;
    return false;
}

// applyTouch adds a finger at most once per pass and only if it has a slot, so no more than
// kMaxTouches entries are used.
void InputSystem::deferFinger(int finger) {
    if (deferredCount_ < static_cast<int>(deferredFingers_.size()))
        deferredFingers_[static_cast<std::size_t>(deferredCount_++)] = finger;
}

InputSystem::TouchSlot* InputSystem::findTouch(int finger) {
    for (int i = 0; i < touchCount_; ++i)
        if (touches_[static_cast<std::size_t>(i)].touch.fingerId == finger)
            return &touches_[static_cast<std::size_t>(i)];
    return nullptr;
}

// ---------------------------------------------------------------- reading

int InputSystem::touchCount() const {
    // Fingers already down when multi-touch is switched off stay tracked; when the oldest goes,
    // the next one moves up and is reported.
    return multiTouch_ ? touchCount_ : std::min(touchCount_, 1);
}

Touch InputSystem::touch(int i) const {
    if (i < 0 || i >= touchCount()) {
        Log::error("Input: no touch " + std::to_string(i) + " (" + std::to_string(touchCount()) +
                   " this frame)");
        return Touch{-1, TouchPhase::Canceled, {}, {}};
    }
    return touches_[static_cast<std::size_t>(i)].touch;
}

// The mouse readers use the merged buttons, so a finger standing in for the left button counts
// here and in anyKeyHeld and anyKeyDown.
bool InputSystem::mouseHeld(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[static_cast<std::size_t>(button)].held;
}
bool InputSystem::mouseDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[static_cast<std::size_t>(button)].down;
}
bool InputSystem::mouseUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[static_cast<std::size_t>(button)].up;
}

bool InputSystem::anyKeyHeld() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.held; }) ||
           std::any_of(mouseButtons_.begin(), mouseButtons_.end(), [](const KeyState& k) { return k.held; });
}

bool InputSystem::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.down; }) ||
           std::any_of(mouseButtons_.begin(), mouseButtons_.end(), [](const KeyState& k) { return k.down; });
}

int InputSystem::findButton(std::string_view name) const {
    for (std::size_t i = 0; i < std::size(kButtons); ++i)
        if (kButtons[i].name == name) return static_cast<int>(i);
    warnOnce("button", name);
    return -1;
}

template <class Pick> bool InputSystem::buttonState(std::string_view name, Pick pick) const {
    const int i = findButton(name);
    if (i < 0) return false;
    const ButtonDef& b = kButtons[static_cast<std::size_t>(i)];
    // The two sources are checked separately, so either one alone is enough for any of the three
    // states.
    if (b.mouseButton >= 0 && pick(mouseButtons_[static_cast<std::size_t>(b.mouseButton)])) return true;
    return pick(keys_[index(b.key)]);
}

bool InputSystem::buttonHeld(std::string_view name) const {
    return buttonState(name, [](const KeyState& s) { return s.held; });
}
bool InputSystem::buttonDown(std::string_view name) const {
    return buttonState(name, [](const KeyState& s) { return s.down; });
}
bool InputSystem::buttonUp(std::string_view name) const {
    return buttonState(name, [](const KeyState& s) { return s.up; });
}

int InputSystem::findAxis(std::string_view name) const {
    for (std::size_t i = 0; i < std::size(kAxes); ++i)
        if (kAxes[i].name == name) return static_cast<int>(i);
    warnOnce("axis", name);
    return -1;
}

float InputSystem::rawAxis(int axis) const {
    const AxisDef& a = kAxes[static_cast<std::size_t>(axis)];
    float v = 0;
    // Two keys for one direction count once, and opposite directions cancel: Left with A gives -1,
    // Left with D gives 0.
    if (keyHeld(a.negative) || keyHeld(a.negativeAlt)) v -= 1;
    if (keyHeld(a.positive) || keyHeld(a.positiveAlt)) v += 1;
    return v;
}

float InputSystem::axis(std::string_view name) const {
    const int i = findAxis(name);
    return i < 0 ? 0.0f : axisValue_[static_cast<std::size_t>(i)];
}

float InputSystem::axisRaw(std::string_view name) const {
    const int i = findAxis(name);
    return i < 0 ? 0.0f : rawAxis(i);
}

void InputSystem::warnOnce(std::string_view kind, std::string_view name) const {
    // Looked up without building a string: the game may ask for the same bad name every frame.
    for (const std::string& w : warned_)
        if (w.size() == name.size() + 1 && w[0] == kind[0] && std::string_view(w).substr(1) == name) return;
    // Stored as the first letter of the kind plus the name, so an unknown button "Fire9" becomes
    // "bFire9". Kinds must differ in their first letter, or they would silence each other's
    // warnings.
    warned_.push_back(kind[0] + std::string(name));
    Log::warn("Input " + std::string(kind) + " '" + std::string(name) + "' is not set up");
}

} // namespace mk
