/*
 * Alternates a standing and a lying phase: onEnable draws both durations once and starts standing,
 * and onLateUpdate turns the object toward the current pose while timing the phase.
 */
#include "game/targets/Randomvisible.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace mk {

MK_METHODS(Randomvisible)

void Randomvisible::onEnable() {
    Showtimer = Random::range(kShowMin, kShowMax);
    Hidetimer = Random::range(kHideMin, kHideMax);
    Show = true;
    Hide = false;
    timervalue = 0;
}

void Randomvisible::onLateUpdate() {
    const float dt = Time::deltaTime();
    const Quat goal = Show ? Quat::identity() : Quat::euler(kFlat, 0, 0);
    // Eases by a share of the remaining angle: a 0.02 s frame covers a tenth. The turning time
    // counts toward the phase.
    transform()->setLocalRotation(Quat::slerp(transform()->localRotation(), goal, dt * 5));
    timervalue += dt;
    if (timervalue < (Show ? Showtimer : Hidetimer)) return;
    Show = !Show;
    Hide = !Show;
    timervalue = 0;
}

} // namespace mk
