/*
 * Turns frame durations into scaled time and a number of fixed physics steps. beginFrame banks the
 * scaled time in an accumulator, takeFixedSteps withdraws whole steps from it, and beginFixedStep
 * and endFixedStep bracket a step, during which deltaTime() and time() give the fixed values. The
 * Time functions read the current program's clock.
 */
#include "platform/core/Clock.h"

#include <algorithm>

#include "platform/core/Program.h"

namespace mk {

void Clock::beginFrame(float unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDt;
    unscaledTime_ += unscaledDt;
    // The cap comes before the scale: a 0.5 s frame at scale 2 advances scaled time by about 0.667
    // s, unscaled time by 0.5 s.
    deltaTime_ = std::min(unscaledDt, kMaximumDeltaTime) * timeScale();
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
}

int Clock::takeFixedSteps(int maxSteps) {
    // A tiny tolerance keeps 0.02 s frames from drifting into skipped steps.
    constexpr double kTolerance = 1e-7;
    int n = 0;
    while (accumulator_ + kTolerance >= kFixedDeltaTime && n < maxSteps) {
        accumulator_ -= kFixedDeltaTime;
        ++n;
    }
    // With maxSteps 5 and 0.33 s owed, five steps use 0.10 s and the other 0.23 s is forgotten; a
    // remainder of one step or less stays owed.
    if (n == maxSteps && accumulator_ > kFixedDeltaTime) accumulator_ = 0; // drop what cannot be caught up
    return n;
}

void Clock::beginFixedStep() {
    inFixedStep_ = true;
    ++fixedStepCount_;
    fixedTime_ += kFixedDeltaTime;
}

void Clock::endFixedStep() {
    inFixedStep_ = false;
}

float Time::deltaTime() {
    return Program::current().clock().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Program::current().clock().unscaledDeltaTime();
}
double Time::time() {
    return Program::current().clock().time();
}
double Time::unscaledTime() {
    return Program::current().clock().unscaledTime();
}
double Time::realtimeSinceStartup() {
    return Program::current().clock().realtimeSinceStartup();
}
float Time::timeScale() {
    return Program::current().clock().timeScale();
}
void Time::setTimeScale(float scale) {
    Program::current().clock().setTimeScale(scale);
}
std::uint64_t Time::frameCount() {
    return Program::current().clock().frameCount();
}

} // namespace mk
