/*
 * Sends a tween's callback by method name; hasTarget keeps a vanished target from falling back to
 * the tweened object.
 */
#include "platform/tween/TweenCallback.h"

#include "platform/core/GameObject.h"

namespace mk {

void TweenCallback::fire(GameObject& self, const Value& arg) const {
    if (method.empty()) return;
    GameObject* to = hasTarget ? target.get() : &self;
    if (to) to->sendMessage(method, arg);
}

} // namespace mk
