/*
 * Turns an object in one of two modes. Without isRotateTween, onUpdate adds a small turn each
 * frame while rotate is set. With it, RotateLoop and RotateLoop2 start tweens that call each other
 * by name on completion, beginning one second after the start.
 */
#include "game/targets/RotateObject.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"

namespace mk {

Ref<RotateObject> RotateObject::_instance;

MK_STATIC_RESET {
    RotateObject::_instance = nullptr;
}

// The invokes and tween callbacks find these methods by name, so the strings must match.
MK_METHODS(RotateObject, MK_METHOD(RotateObject, CheckAnyTweening), MK_METHOD(RotateObject, RotateLoop),
           MK_METHOD(RotateObject, RotateLoop2))

void RotateObject::onStart() {
    _instance = this;
    rotate = !isHit;
    if (isRotateTween) invoke("RotateLoop", 1.0f);
}

void RotateObject::CheckAnyTweening() {
    rotate = !isHit;
}

void RotateObject::onUpdate() {
    if (!rotate || isRotateTween) return;
    // The axis value doubles as the component index: Y at speed 90 over 0.02 s gives {0, 1.8, 0}.
    Vec3 turn{};
    (&turn.x)[static_cast<int>(axis)] = speed * Time::deltaTime();
    transform()->rotate(turn);
}

void RotateObject::swingTo(float angle, const char* then) {
    // a swing of no time would restart itself within one frame forever
    if (!(speed > 0)) {
        Log::warn("RotateObject on " + gameObject()->name() + ": a swing needs a speed above 0");
        return;
    }
    static const char* const keys[] = {"X", "Y", "Z"};
    Tween::rotateTo(gameObject(), {{keys[static_cast<int>(axis)], angle},
                                   {"time", speed},
                                   {"delay", delay},
                                   {"easetype", Ease::easeInOutSine},
                                   {"oncomplete", then},
                                   {"oncompletetarget", gameObject()}});
}

void RotateObject::RotateLoop() {
    swingTo(fromVal, "RotateLoop2");
}

void RotateObject::RotateLoop2() {
    swingTo(ToVal, "RotateLoop");
}

} // namespace mk
