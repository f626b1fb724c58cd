#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace mk {

class Collider;
struct Collision;

/// A component that can be switched on and off and is called back by the engine.
/// Hooks are public so the engine can see, when the component is added, which ones a
/// class overrides: only those are dispatched.
class Behaviour : public Component {
    MK_COMPONENT(Behaviour, Component)
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    // Lifecycle, in the order the engine calls them (see Program::frame).
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFixedStep() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*contact*/) {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}

    /// Calls the method registered under `method` after `seconds` of scaled time; it runs
    /// even if this object is deactivated meanwhile, and dies with this component.
    void invoke(std::string_view method, float seconds);
    /// Like invoke, then again every `rate` seconds.
    void invokeRepeating(std::string_view method, float seconds, float rate);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

    /// Starts a step routine owned by this behaviour; it runs at once up to its first wait.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

private:
    friend class World;
    bool enabled_ = true;
    bool live_ = false;                   // on enable ran and on disable has not
    bool started_ = false;                // at start ran
    bool pendingStart_ = false;           // waiting in the start queue
    std::int32_t slot_[3] = {-1, -1, -1}; // index in the fixed/update/late lists
};

} // namespace mk
