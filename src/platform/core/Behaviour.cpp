/*
 * Gives a behaviour its enabled switch, delayed calls by method name, and routines, all carried
 * out by the World of its object. The behaviour itself stores only the enabled flag; pending calls
 * live in the world's delayedCalls() and running routines in its routines(), both looked up by
 * this behaviour.
 */
#include "platform/core/Behaviour.h"

#include <string>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mk {

MK_METHODS(Behaviour)

Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

Behaviour::~Behaviour() = default;

void Behaviour::setEnabled(bool on) {
    // Setting the same value again returns here, so the world hears only of real changes. The flag
    // is written before the world is told, and with no object only the flag changes.
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject()) gameObject()->world().onEnabledChanged(*this);
}

namespace {
// Null after logging an unknown name; the callers then schedule nothing.
const MethodEntry* lookup(const Behaviour& b, std::string_view method) {
    const MethodEntry* e = b.methods().find(method);
    if (!e)
        Log::warn(std::string("No method ") + b.className() + "." + std::string(method) + " to call by name");
    return e;
}
} // namespace

void Behaviour::invoke(std::string_view method, float seconds) {
    // The delay becomes an absolute due time: 2 seconds asked for at time 10 is due at 12. The
    // final 0 is the repeat interval.
    if (const MethodEntry* e = lookup(*this, method))
        gameObject()->world().delayedCalls().schedule(*this, *e, Time::time() + seconds, 0);
}

void Behaviour::invokeRepeating(std::string_view method, float seconds, float rate) {
    // A rate of zero or below is passed as 0, which makes the same request as invoke.
    if (const MethodEntry* e = lookup(*this, method))
        gameObject()->world().delayedCalls().schedule(*this, *e, Time::time() + seconds, rate > 0 ? rate : 0);
}

void Behaviour::cancelInvoke(std::string_view method) {
    gameObject()->world().delayedCalls().cancel(*this, method);
}
void Behaviour::cancelInvoke() {
    gameObject()->world().delayedCalls().cancelAll(*this);
}
bool Behaviour::isInvoking(std::string_view method) const {
    return gameObject()->world().delayedCalls().pending(*this, method);
}
bool Behaviour::isInvoking() const {
    return gameObject()->world().delayedCalls().pendingAny(*this);
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    // Only the object's state is tested, not enabled_. A refused start returns an empty handle.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::warn(std::string("Routine not started: ") + (gameObject() ? gameObject()->name() : "?") +
                  " is inactive");
        return {};
    }
    return gameObject()->world().routines().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineHandle handle) {
    if (gameObject()) gameObject()->world().routines().stop(handle);
}

void Behaviour::stopAllRoutines() {
    if (gameObject()) gameObject()->world().routines().stopAllOf(*this);
}

} // namespace mk
