/*
 * Keeps an object moving by chaining tweens: each leg names the method that starts the next one,
 * so those methods must stay registered. The plain cycle alternates MoveToFinalPos and
 * MoveToInitPos. The first leg travels from wherever the object stands to inititialPos.
 */
#include "game/targets/MoveTarget.h"

#include <algorithm>

#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"

namespace mk {

Ref<MoveTarget> MoveTarget::_instance;

MK_STATIC_RESET {
    MoveTarget::_instance = nullptr;
}

MK_METHODS(MoveTarget, MK_METHOD(MoveTarget, MoveToFinalPos), MK_METHOD(MoveTarget, MoveToInitPos),
           MK_METHOD(MoveTarget, MoveToLastPos), MK_METHOD(MoveTarget, JumpToInitPos))

void MoveTarget::moveTo(float value, const char* then, float delay) {
    // Indexed by moveAxis, so the order must match the enum: Z is 2 and picks "z".
    static const char* const keys[] = {"x", "y", "z"};
    Tween::moveTo(gameObject(), {{keys[static_cast<int>(axis)], value},
                                 {"time", std::max(timeToMove, kShortestLeg)},
                                 {"delay", delay},
                                 {"easetype", easeEffect},
                                 {"islocal", true},
                                 {"oncomplete", then},
                                 {"oncompletetarget", gameObject()}});
}

void MoveTarget::onStart() {
    // With several movers the last one started holds the slot.
    _instance = this;
    moveTo(inititialPos, "MoveToFinalPos");
}

void MoveTarget::MoveToFinalPos() {
    // Passing over is for x alone, since JumpToInitPos puts back only that coordinate.
    if (axis == moveAxis::X && passOver)
        moveTo(middlePos, "MoveToLastPos");
    else
        moveTo(finalPos, "MoveToInitPos");
}

void MoveTarget::MoveToInitPos() {
    moveTo(inititialPos, "MoveToFinalPos");
}

void MoveTarget::MoveToLastPos() {
    moveTo(finalPos, "JumpToInitPos", middleWaitDelay);
}

void MoveTarget::JumpToInitPos() {
    // local, like every leg: a jump in world x would land off the path when the parent is offset
    Vec3 p = transform()->localPosition();
    p.x = inititialPos;
    transform()->setLocalPosition(p);
    invoke("MoveToInitPos", kRestAfterJump);
}

void MoveTarget::onLateUpdate() {
    // A mover with no tween of its own, as in the rest after a jump, neither pauses nor resumes
    // the scene.
    if (Tween::count(gameObject()) == 0) return;
    if (playercontroller::Showinghitcamera)
        Tween::pauseAll();
    else
        Tween::resumeAll();
}

} // namespace mk
