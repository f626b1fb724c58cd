/*
 * Holds a list of behaviours in one shared enabled state and switches them on damage. Both events
 * set the opposite of Defaultstauts instead of toggling, so repeated events leave the list as it
 * is.
 */
#include "game/targets/Behaviourcontroller.h"

#include "game/targets/Applydamage.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace mk {

MK_METHODS(Behaviourcontroller, MK_METHOD(Behaviourcontroller, OnDamage))

void Behaviourcontroller::setAll(bool on) {
    for (auto& b : Allmonobehaviours)
        if (Behaviour* beh = b.get()) beh->setEnabled(on);
}

void Behaviourcontroller::onCreate() {
    setAll(Defaultstauts);
}

void Behaviourcontroller::OnDamage() {
    setAll(!Defaultstauts);
}

void Behaviourcontroller::onTriggerEnter(Collider& other) {
    if (other.gameObject()->getComponent<Applydamage>()) setAll(!Defaultstauts);
}

} // namespace mk
