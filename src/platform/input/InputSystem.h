#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/math/Vec2.h"

namespace mk {

class Program;

/// Touches, mouse, keys, named buttons and axes as seen by one frame. Drivers push raw
/// events at any time; beginFrame applies them in order, so everything fed between two
/// frames shows in the next one. Each finger, key and button changes at most once per
/// frame: a change that would undo one made in the same frame waits for the next frame,
/// so a quick tap still shows Began in one frame and Ended in the next.
/// Behaviour code reads it through the Input facade; tests and front ends feed it through
/// InputDriver.
class InputSystem : public EngineSystem {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;

    explicit InputSystem(Program& program);
    /// The system of the running program.
    static InputSystem& current();

    int order() const override { return -200; }
    void beginFrame() override;

    /// Queues a raw event for the next frame.
    void push(const InputEvent& e);
    /// Hears every event pushed, as it is pushed (a session's recording); null for none.
    void setObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }

    /// Touches of this frame, oldest first; with multi-touch off only the first finger.
    int touchCount() const;
    /// Touch `i` of this frame; out of range is logged and gives a canceled touch with finger -1.
    Touch touch(int i) const;
    bool multiTouchEnabled() const { return multiTouch_; }
    /// Off: only the first finger is reported, and fingers that land while one is down are ignored.
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }
    /// Without a touch screen the left mouse button held down is finger 0.
    bool touchScreen() const { return touchScreen_; }

    /// Pixels, origin bottom-left; on a touch screen the first finger drives it and the left button.
    Vec2 mousePosition() const { return mouse_; }
    /// 0 left, 1 right, 2 middle; other numbers read false.
    bool mouseHeld(int button) const;
    bool mouseDown(int button) const;
    bool mouseUp(int button) const;

    /// Held now / went down this frame / came up this frame.
    bool keyHeld(Key k) const { return keys_[index(k)].held; }
    bool keyDown(Key k) const { return keys_[index(k)].down; }
    bool keyUp(Key k) const { return keys_[index(k)].up; }
    bool anyKeyHeld() const;
    bool anyKeyDown() const;

    /// Named buttons: "Fire1" (left mouse, Left Ctrl), "Fire2" (right mouse, Left Alt),
    /// "Fire3" (middle mouse, Left Shift), "Jump" (Space), "Submit" (Return),
    /// "Cancel" and "Back" (Escape, the platform back button). Unknown names are logged once and read false.
    bool buttonHeld(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;

    /// "Horizontal" (Left/A to Right/D) and "Vertical" (Down/S to Up/W), in [-1, 1]. The
    /// smoothed value moves 3 units per second of unscaled time toward the keys' target and
    /// snaps to 0 when the direction reverses; unknown names are logged once and read 0.
    float axis(std::string_view name) const;
    /// The same axes without smoothing: -1, 0 or 1.
    float axisRaw(std::string_view name) const;

private:
    struct KeyState {
        bool held = false, down = false, up = false;
        bool changed = false;  // changed this frame
        bool deferred = false; // a later change of this frame waits for the next one
    };
    struct TouchSlot {
        Touch touch;
        bool changed = false; // began or ended this frame
        bool fromMouse = false;
        bool synthetic = false;
    };

    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    void apply(const InputEvent& e);
    void applyTouch(const InputEvent& e);
    void applyButton(KeyState& s, const InputEvent& e);
    void setTouchScreen(bool on);
    void carry(const InputEvent& e) { queue_.push_back(e); }
    bool fingerDeferred(int finger) const;
    void deferFinger(int finger);
    TouchSlot* findTouch(int finger);
    void advanceTouches();
    void updateMouse();
    void updateAxes(float dt);
    // Index into the tables in the .cpp, or -1 (logged once).
    int findButton(std::string_view name) const;
    int findAxis(std::string_view name) const;
    float rawAxis(int axis) const;
    template <class Pick> bool buttonState(std::string_view name, Pick pick) const;
    void warnOnce(std::string_view kind, std::string_view name) const;

    std::vector<InputEvent> queue_;
    std::function<void(const InputEvent&)> observer_;
    std::vector<InputEvent> processing_;
    std::array<KeyState, kKeyCount> keys_{};
    std::array<KeyState, kMouseButtons> realMouse_{};
    std::array<KeyState, kMouseButtons> mouseButtons_{};
    Vec2 realMousePos_{};
    Vec2 mouse_{};
    std::array<TouchSlot, kMaxTouches> touches_{};
    int touchCount_ = 0;
    std::array<int, kMaxTouches * 2> deferredFingers_{};
    int deferredCount_ = 0;
    std::array<float, 2> axisValue_{};
    bool multiTouch_ = true;
    bool touchScreen_ = false;
    mutable std::vector<std::string> warned_;
};

} // namespace mk
