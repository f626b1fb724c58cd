/*
 * Moves objects in straight lines between the waypoints in `box`. In one mode `target` heads for
 * the first waypoint at start, and touching a waypoint's trigger sends it to the next; with
 * IsMoveparent set, the start moves nothing and MoveParent carries this object one leg per call.
 */
#include "game/targets/BoxMover.h"

#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace mk {

Ref<BoxMover> BoxMover::_instance;

MK_STATIC_RESET {
    BoxMover::_instance = nullptr;
}

MK_METHODS(BoxMover, MK_METHOD(BoxMover, MoveParent))

namespace {
// The duration is fixed, so a longer leg runs faster.
void linearMove(GameObject* who, const GameObject* to, float seconds) {
    if (!who || !to) return;
    Tween::moveTo(who,
                  {{"position", to->transform()->position()}, {"time", seconds}, {"easetype", Ease::linear}});
}
} // namespace

void BoxMover::moveTargetTo(int waypoint) {
    if (waypoint < 0 || static_cast<std::size_t>(waypoint) >= box.size()) return;
    linearMove(target.get(), box[static_cast<std::size_t>(waypoint)].get(), time);
}

void BoxMover::onStart() {
    _instance = this;
    if (IsMoveparent) return;
    // the time scale is the pause page's and the overlays' to hold: a box that starts under an
    // ad card must not set the level running beneath it
    moveTargetTo(0);
}

void BoxMover::onTriggerEnter(Collider& other) {
    const std::string& name = other.gameObject()->name();
    for (std::size_t i = 0; i < box.size(); ++i) {
        const GameObject* w = box[i].get();
        if (!w || w->name() != name) continue;
        // Wraps at the end: with 3 waypoints, touching index 2 leads to 0. Waypoints are matched
        // by name and the first match wins, so names in `box` should be unique.
        triggeredIndex = static_cast<int>((i + 1) % box.size());
        isTriggered = true;
        if (ishit)
            if (GameObject* t = target.get()) Tween::stop(t);
        break;
    }
    if (isTriggered) moveTargetTo(triggeredIndex);
}

void BoxMover::MoveParent() {
    if (box.empty()) return;
    // A negative index turns huge in the unsigned cast, so it too restarts at 0.
    if (static_cast<std::size_t>(ParentMoveIndex) >= box.size()) ParentMoveIndex = 0;
    linearMove(gameObject(), box[static_cast<std::size_t>(ParentMoveIndex)].get(), kParentLeg);
    ParentMoveIndex = (ParentMoveIndex + 1) % static_cast<int>(box.size());
}

} // namespace mk
