/*
 * Turns the frame's touches and mouse position into pointer events on interface objects. Each
 * frame beginFrame() lays out the canvases, cancels presses below the press floor, feeds every
 * touch to its Pointer slot and lets go of fingers that vanished. A press finds the topmost
 * graphic and bubbles up from it to fix the objects for press, click and drag; later moves and the
 * release go to those objects, whatever lies under the finger by then. Hover is tracked separately
 * and follows the topmost graphic. Slots hold their targets as handles, read again before use,
 * because handlers can change the scene between events.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/input/Touch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace mk {

namespace {
// An object that takes even one of the three drag events counts as a drag target.
constexpr std::uint32_t kDragBits = pointerEventBit(PointerEventType::BeginDrag) |
                                    pointerEventBit(PointerEventType::Drag) |
                                    pointerEventBit(PointerEventType::EndDrag);
// How many levels of ancestors laterInHierarchy() compares, which fixes the size of its arrays.
constexpr int kMaxDepth = 128;

// Calls fn for the live handlers on one object that take at least one of the event types in bits,
// until fn returns false. Behaviours that are disabled or on an inactive object are passed over; a
// handler that is not a Behaviour has no such state to check.
template <class Fn> void forEachHandler(GameObject* go, std::uint32_t bits, Fn&& fn) {
    if (!go) return;
    const auto& comps = go->components();
    // By index: a handler may add components to its own object.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (!h || c->destroyed() || !(h->pointerEvents() & bits)) continue;
        if (auto* b = componentCast<Behaviour>(c); b && !b->isActiveAndEnabled()) continue;
        if (!fn(*c, *h)) return;
    }
}

bool takes(GameObject* go, std::uint32_t bits) {
    bool found = false;
    // The assignment yields true and its negation false, so the walk stops at the first match.
    forEachHandler(go, bits, [&](Component&, PointerHandler&) { return !(found = true); });
    return found;
}

// Returns the nearest object, starting with from itself and going up through its parents, that has
// a live handler for one of the bits; null when there is none or from is null.
GameObject* bubble(GameObject* from, std::uint32_t bits) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
        if (takes(t->gameObject(), bits)) return t->gameObject();
    return nullptr;
}

GameObject* bubble(GameObject* from, PointerEventType type) {
    return bubble(from, pointerEventBit(type));
}

void call(PointerHandler& h, const PointerEvent& e) {
    switch (e.type) {
    case PointerEventType::Down:
        h.onPointerDown(e);
        break;
    case PointerEventType::Up:
        h.onPointerUp(e);
        break;
    case PointerEventType::Click:
        h.onPointerClick(e);
        break;
    case PointerEventType::BeginDrag:
        h.onBeginDrag(e);
        break;
    case PointerEventType::Drag:
        h.onDrag(e);
        break;
    case PointerEventType::EndDrag:
        h.onEndDrag(e);
        break;
    case PointerEventType::Enter:
        h.onPointerEnter(e);
        break;
    case PointerEventType::Exit:
        h.onPointerExit(e);
        break;
    }
}

void send(GameObject* go, const PointerEvent& e) {
    forEachHandler(go, pointerEventBit(e.type), [&](Component& c, PointerHandler& h) {
        // Caught per handler, so one that throws a standard exception neither keeps the next
        // handler from its event nor stops release() before it resets the pointer.
        try {
            call(h, e);
        } catch (const std::exception& ex) {
            Log::error(std::string("Exception in ") + c.className() + " pointer event on " +
                       (c.gameObject() ? c.gameObject()->name() : "?") + ": " + ex.what());
        }
        return true;
    });
}

// A single handler that declines the threshold decides for the whole object and ends the search;
// with no live drag handler the answer stays true.
bool wantsThreshold(GameObject* go) {
    bool wants = true;
    forEachHandler(go, kDragBits,
                   [&](Component&, PointerHandler& h) { return (wants = h.usesDragThreshold()); });
    return wants;
}

/// The root canvas a graphic is drawn on, or null when there is none, one on the way is off,
/// or the root was made without a rect to fill the screen with.
Canvas* drawingCanvas(const Graphic& g) {
    if (const RectTransform* rt = g.rectTransform()) return rt->visibleCanvas();
    // A graphic without a RectTransform is traced by hand. The walk goes on to the top, so the
    // outermost canvas wins and a disabled one at any level hides the graphic.
    Canvas* root = nullptr;
    for (const Transform* t = g.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->getComponent<Canvas>()) {
            if (!c->isActiveAndEnabled()) return nullptr;
            root = c;
        }
    return root && root->rectTransform() ? root : nullptr;
}

// Fills out with the ancestors of t, topmost first and t last, and returns how many were stored.
// For a depth of 130 the two lowest levels are skipped, and the third lowest lands in slot 127.
int chain(const Transform* t, std::array<const Transform*, kMaxDepth>& out) {
    int n = 0;
    for (const Transform* p = t; p; p = p->parent()) ++n;
    const int skip = n > kMaxDepth ? n - kMaxDepth : 0; // absurdly deep trees compare by their top part
    int i = 0;
    for (const Transform* p = t; p; p = p->parent(), ++i)
        if (i >= skip) out[static_cast<std::size_t>(n - 1 - i)] = p;
    return n - skip;
}

/// Pre-order: a child comes after its parent, a later sibling after an earlier one.
bool laterInHierarchy(const Transform* a, const Transform* b) {
    std::array<const Transform*, kMaxDepth> ca{}, cb{};
    const int na = chain(a, ca), nb = chain(b, cb);
    // Finds the first level where the two chains part; the sibling order there decides. For
    // Panel/A/Icon against Panel/B the chains part at level 1, so A and B are compared and Icon's
    // own index plays no part.
    int i = 0;
    while (i < na && i < nb && ca[static_cast<std::size_t>(i)] == cb[static_cast<std::size_t>(i)]) ++i;
    if (i == na) return false; // same object, or a is above b
    if (i == nb) return true;  // b is above a: a is its descendant
    if (i == 0) return false;  // different trees: no order
    return ca[static_cast<std::size_t>(i)]->siblingIndex() > cb[static_cast<std::size_t>(i)]->siblingIndex();
}
} // namespace

EventSystem::EventSystem(Program& program) {
    program.system<InputSystem>(); // input must exist, and step, before routing reads it
}

EventSystem& EventSystem::current() {
    return Program::current().system<EventSystem>();
}

// ---------------------------------------------------------------- hit test

bool EventSystem::hits(const Graphic& g, Vec2 screenPoint) const {
    return g.raycastTarget() && g.isActiveAndEnabled() && !g.destroyed() && drawingCanvas(g) &&
           g.hitTest(screenPoint);
}

// Canvases are compared first: a graphic with a canvas beats one without, then the higher sorting
// order wins, then the later serial. Order 10 beats order 5 whatever the serials; at equal orders
// serial 8 beats serial 3. Only graphics that share a canvas, or both lack one, are ordered by
// hierarchy.
bool EventSystem::drawnAbove(const Graphic& a, const Graphic& b) {
    const Canvas* ca = a.canvas();
    const Canvas* cb = b.canvas();
    if (ca != cb) {
        if (!ca || !cb) return ca != nullptr;
        if (ca->sortingOrder() != cb->sortingOrder()) return ca->sortingOrder() > cb->sortingOrder();
        return ca->serial() > cb->serial();
    }
    return laterInHierarchy(a.transform(), b.transform());
}

// Leaves the hits in out with the topmost first. Earlier contents are dropped but the capacity
// stays, so a caller that keeps its vector can avoid repeated allocations.
void EventSystem::raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
    out.clear();
    for (Graphic* g : graphics_.items()) {
        if (!hits(*g, screenPoint)) continue;
        const Canvas* c = g->canvas();
        out.push_back({g, g->gameObject(), g->gameObject()->layer(), c ? c->sortingOrder() : 0});
    }
    std::sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        return drawnAbove(*a.graphic, *b.graphic);
    });
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 screenPoint) const {
    std::vector<RaycastResult> out;
    raycastAll(screenPoint, out);
    return out;
}

// Uses the same ordering as raycastAll() but keeps just the best hit in one pass, with no list or
// sort.
Graphic* EventSystem::topmostAt(Vec2 screenPoint) const {
    Graphic* best = nullptr;
    for (Graphic* g : graphics_.items())
        if (hits(*g, screenPoint) && (!best || drawnAbove(*g, *best))) best = g;
    return best;
}

bool EventSystem::isPointerOverWidget(Vec2 screenPoint) const {
    return std::any_of(graphics_.items().begin(), graphics_.items().end(),
                       [&](const Graphic* g) { return hits(*g, screenPoint); });
}

// ---------------------------------------------------------------- routing

void EventSystem::beginFrame() {
    // Layout comes first, since the hit tests below read the rectangles it places.
    RectTransform::layoutRoots(canvases_.items());

    const InputSystem& in = InputSystem::current();
    for (Pointer& p : pointers_) {
        p.seen = false;
        // Ends presses that a raised floor now covers. They end as cancelled, so Up and EndDrag
        // can go out but no Click.
        if (p.used && p.pressed && p.pressOrder < pressFloor_) release(p, p.lastPosition, true);
    }
    const int n = in.touchCount();
    for (int i = 0; i < n; ++i) {
        const Touch t = in.touch(i);
        if (Pointer* p = pointerFor(t.fingerId)) {
            p->seen = true;
            handleTouch(*p, t);
        }
    }
    for (Pointer& p : pointers_) {
        if (!p.used || p.seen) continue;
        if (p.pressed) release(p, p.lastPosition, true); // the finger vanished without an end
        // The mouse, id 0 without a touch screen, keeps its slot because it goes on hovering
        // between presses. Other pointers get their Exit events and free the slot for another
        // finger.
        if (in.touchScreen() || p.id != 0) {
            hoverOnto(p, nullptr, p.lastPosition);
            p.used = false;
        }
    }
    // A mouse hovers without being pressed.
    if (!in.touchScreen())
        if (Pointer* m = pointerFor(0); m && !m->pressed) {
            const Vec2 at = in.mousePosition();
            Graphic* g = topmostAt(at);
            hoverOnto(*m, g ? g->gameObject() : nullptr, at);
            m->lastPosition = at;
        }
}

void EventSystem::beforeSceneUnload() {
    // Resets the slots without sending Up, EndDrag or Exit, so no handler runs because of the
    // unload.
    for (Pointer& p : pointers_) p = Pointer{};
}

// Finds the slot already following this id before claiming a free one, which is cleared so nothing
// of its former pointer remains. Returns null when all slots are taken; beginFrame() then ignores
// that touch.
EventSystem::Pointer* EventSystem::pointerFor(int id) {
    for (Pointer& p : pointers_)
        if (p.used && p.id == id) return &p;
    for (Pointer& p : pointers_)
        if (!p.used) {
            p = Pointer{};
            p.id = id;
            p.used = true;
            return &p;
        }
    return nullptr;
}

void EventSystem::handleTouch(Pointer& p, const Touch& t) {
    switch (t.phase) {
    case TouchPhase::Began:
        // A new start for a finger still held means its end was missed. The old press is cancelled
        // first, so its objects get their Up before the targets are replaced.
        if (p.pressed) release(p, p.lastPosition, true);
        press(p, t.position);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (p.pressed) {
            move(p, t.position);
        } else { // a finger that was down before routing began: it only hovers
            Graphic* g = topmostAt(t.position);
            hoverOnto(p, g ? g->gameObject() : nullptr, t.position);
            p.lastPosition = t.position;
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        // The slot stays in use for now; beginFrame() frees it once the finger is no longer
        // reported.
        if (p.pressed) release(p, t.position, t.phase == TouchPhase::Canceled);
        break;
    }
}

PointerEvent EventSystem::event(const Pointer& p, PointerEventType type, Vec2 at) const {
    // The movement is measured from lastPosition, so callers update that field only after sending.
    // From (100, 50) to (104, 47) it is (4, -3).
    return PointerEvent{type, p.id, at, at - p.lastPosition, p.pressPosition, p.dragging};
}

void EventSystem::setPressFloor(int sortingOrder) {
    // Presses already held below it are let go at the start of the next routing: the floor
    // may rise inside a click handler, in the middle of that pointer's own release.
    pressFloor_ = sortingOrder;
}

void EventSystem::press(Pointer& p, Vec2 at) {
    Graphic* g = topmostAt(at);
    // A press on nothing, or on a graphic without a canvas, ranks lowest, so a floor above INT_MIN
    // holds it back.
    const int order = g && g->canvas() ? g->canvas()->sortingOrder() : INT_MIN;
    // Held back: the finger is down, but on nothing, until it lifts.
    GameObject* hit = g && order >= pressFloor_ ? g->gameObject() : nullptr;
    p.pressOrder = order;
    // Set before any event goes out, so the events of a press report no movement.
    p.lastPosition = at;
    hoverOnto(p, hit, at);
    p.pressed = true;
    p.dragging = false;
    p.clickable = true;
    p.pressPosition = at;
    // The three targets are looked up separately and may differ: for a button in a scrolling list,
    // the button can take press and click while the list takes the drag. Where nothing takes Down,
    // the click object stands in as the pressed one and can still get Up.
    GameObject* down = bubble(hit, PointerEventType::Down);
    GameObject* click = bubble(hit, PointerEventType::Click);
    p.press = down ? down : click;
    p.click = click;
    p.drag = bubble(hit, kDragBits);
    // Sent last, so the slot is complete before handler code runs.
    if (down) send(down, event(p, PointerEventType::Down, at));
}

void EventSystem::move(Pointer& p, Vec2 at) {
    Graphic* g = topmostAt(at);
    hoverOnto(p, g ? g->gameObject() : nullptr, at);
    GameObject* drag = p.drag.get();
    if (drag && !p.dragging) {
        const bool threshold = wantsThreshold(drag);
        // Measured from the press, not the last move, so slow movement adds up: with a threshold
        // of 10, three moves of 4 in one direction start the drag on the third. Without a
        // threshold the first change of position does.
        const float travelled = (at - p.pressPosition).length();
        if (threshold ? travelled >= dragThreshold_ : at != p.pressPosition) {
            // Set before sending, so BeginDrag already reports the pointer as dragging. An object
            // that is both pressed and dragged keeps its press and can still get a Click on
            // release.
            p.dragging = true;
            send(drag, event(p, PointerEventType::BeginDrag, at));
            // Dragging something else (a scrolling list under a button) lets go of the press.
            if (GameObject* pressed = p.press.get(); pressed && pressed != drag) {
                send(pressed, event(p, PointerEventType::Up, at));
                p.press = nullptr;
                p.clickable = false;
            }
        }
    }
    // lastPosition is still the old one here, so the move that starts a drag also delivers its
    // first Drag, right after BeginDrag.
    if (p.dragging && drag && at != p.lastPosition) send(drag, event(p, PointerEventType::Drag, at));
    p.lastPosition = at;
}

// Ends a press in the order Up, Click, EndDrag. The slot is cleared only after these, so they
// still carry the press position and the dragging flag.
void EventSystem::release(Pointer& p, Vec2 at, bool canceled) {
    Graphic* g = topmostAt(at);
    GameObject* over = g ? g->gameObject() : nullptr;
    if (GameObject* pressed = p.press.get()) send(pressed, event(p, PointerEventType::Up, at));
    GameObject* click = p.click.get();
    // What lies under the pointer now must bubble to the object chosen at the press. Letting go
    // over a button's label still clicks the button; sliding off it first does not.
    if (!canceled && p.clickable && click && bubble(over, PointerEventType::Click) == click)
        send(click, event(p, PointerEventType::Click, at));
    if (GameObject* drag = p.drag.get(); drag && p.dragging)
        send(drag, event(p, PointerEventType::EndDrag, at));
    p.pressed = p.dragging = p.clickable = false;
    p.press = p.click = p.drag = nullptr;
    p.lastPosition = at;
    // A lifted finger hovers over nothing, while a mouse stays over whatever is beneath it.
    hoverOnto(p, InputSystem::current().touchScreen() ? nullptr : over, at);
}

void EventSystem::hoverOnto(Pointer& p, GameObject* now, Vec2 at) {
    GameObject* was = p.hover.get();
    if (was == now) return;
    // Stored before the events go out, so the slot already names the new object while handlers
    // run.
    p.hover = now;
    // Objects above both keep the pointer: they neither lose nor gain it.
    Transform* common = nullptr;
    // Finds the nearest ancestor shared by both. Going from a label in button A to its sibling
    // button B, both in a panel, the panel is shared: the label and A get Exit, B gets Enter, and
    // the panel gets neither.
    if (was && now)
        for (Transform* t = was->transform(); t; t = t->parent())
            if (now->transform()->isChildOf(t)) {
                common = t;
                break;
            }
    PointerEvent e = event(p, PointerEventType::Exit, at);
    for (Transform* t = was ? was->transform() : nullptr; t && t != common; t = t->parent())
        send(t->gameObject(), e);
    // Enter reuses the same event data and, like Exit, runs from the innermost object outward.
    e.type = PointerEventType::Enter;
    for (Transform* t = now ? now->transform() : nullptr; t && t != common; t = t->parent())
        send(t->gameObject(), e);
}

} // namespace mk
