#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace mk {

class GameObject;

/// A method called by name when a tween starts, steps or completes.
struct TweenCallback {
    std::string method;
    /// Where the call goes; unset means the tweened object itself.
    Ref<GameObject> target;
    bool hasTarget = false;
    /// What start and completion calls pass (update calls pass the current value instead).
    Value params;

    bool set() const { return !method.empty(); }
    /// Sends the method to the target's components; a target that is gone or has no such
    /// method is skipped quietly.
    void fire(GameObject& self, const Value& arg) const;
};

} // namespace mk
