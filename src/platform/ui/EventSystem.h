#pragma once
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Vec2.h"
#include "platform/render/ActiveList.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RaycastResult.h"

namespace mk {

class Canvas;
class GameObject;
class Graphic;
class Program;
struct Touch;

/// Turns the frame's touches (the mouse is finger 0 without a touch screen) into pointer
/// events for widgets, at the start of each frame right after input: a press goes to the
/// topmost hit widget and captures it for its drag and release; a click is sent only when
/// the release is over the same widget. Also the interface hit test for any screen point.
/// Drawing order, topmost first: higher canvas sorting order, then later in the hierarchy
/// (children over parents, later siblings over earlier ones).
class EventSystem : public EngineSystem {
public:
    explicit EventSystem(Program& program);
    /// The system of the running program.
    static EventSystem& current();

    int order() const override { return -100; }
    void beginFrame() override;
    void beforeSceneUnload() override;

    /// Every widget under `screenPoint` (pixels), topmost first, into `out` (cleared first).
    /// Only enabled graphics with raycastTarget on active objects under an enabled canvas count.
    void raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
    std::vector<RaycastResult> raycastAll(Vec2 screenPoint) const;
    /// Whether any widget is under the point.
    bool isPointerOverWidget(Vec2 screenPoint) const;
    /// The topmost widget under the point, or null.
    Graphic* topmostAt(Vec2 screenPoint) const;
    /// Whether `a` is drawn over `b`.
    static bool drawnAbove(const Graphic& a, const Graphic& b);

    /// Pixels a pressed pointer must travel before a drag starts (10 by default).
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

    /// Live canvases and graphics, in no order (the front end sorts with drawnAbove).
    const std::vector<Canvas*>& canvases() const { return canvases_.items(); }
    const std::vector<Graphic*>& graphics() const { return graphics_.items(); }

    /// Presses on what is drawn below `sortingOrder` (or on nothing) go nowhere, for as long as
    /// the floor stands; presses held below it are let go, without a click, in the next routing.
    /// INT_MIN (the default) lets every press through. The overlay service keeps it.
    void setPressFloor(int sortingOrder);
    int pressFloor() const { return pressFloor_; }

    /// Numbers canvases as they are made (the canvas asks on creation).
    std::uint64_t nextCanvasSerial() { return ++canvasSerial_; }

private:
    friend class Canvas;
    friend class Graphic;
    struct Pointer {
        int id = 0;
        bool used = false;
        bool seen = false;
        bool pressed = false;
        bool dragging = false;
        bool clickable = false;
        Ref<GameObject> press, click, drag, hover;
        Vec2 pressPosition{}, lastPosition{};
        int pressOrder = 0; // sorting order of the canvas the press landed on
    };
    Pointer* pointerFor(int id);
    void handleTouch(Pointer& p, const Touch& t);
    void press(Pointer& p, Vec2 at);
    void move(Pointer& p, Vec2 at);
    void release(Pointer& p, Vec2 at, bool canceled);
    void hoverOnto(Pointer& p, GameObject* now, Vec2 at);
    PointerEvent event(const Pointer& p, PointerEventType type, Vec2 at) const;
    bool hits(const Graphic& g, Vec2 screenPoint) const;

    ActiveList<Canvas> canvases_;
    ActiveList<Graphic> graphics_;
    std::array<Pointer, InputSystem::kMaxTouches + 1> pointers_{};
    float dragThreshold_ = 10;
    int pressFloor_ = INT_MIN;
    std::uint64_t canvasSerial_ = 0;
};

} // namespace mk
