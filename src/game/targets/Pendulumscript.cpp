/*
 * Waits out a random delay, then rocks the object by nudging the z component of its local
 * quaternion each physics step and flipping Counterdir at the limits.
 */
#include "game/targets/Pendulumscript.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace mk {

MK_METHODS(Pendulumscript, MK_METHOD(Pendulumscript, Enablestartnow))

void Pendulumscript::onStart() {
    invoke("Enablestartnow", Random::range(0.0f, kLatestStart));
    Counterdir = Random::range(1, 100) > 50;
}

void Pendulumscript::Enablestartnow() {
    Startnow = true;
}

void Pendulumscript::onFixedStep() {
    if (!Startnow) return;
    const float step = Time::fixedDeltaTime();
    const Quat q = transform()->localRotation();
    float z = q.z;
    if (Counterdir) {
        z += step * Speed;
        if (z >= Maxangle) Counterdir = false;
    } else {
        z -= step * Speed;
        if (z <= -Maxangle) Counterdir = true;
    }
    const Quat goal = Quat(q.x, q.y, z, q.w).normalized();
    // At a 0.02 s step only a tenth of the way to goal is covered, so the real swing is slower
    // than Speed suggests.
    transform()->setLocalRotation(Quat::slerp(q, goal, step * 5));
}

} // namespace mk
