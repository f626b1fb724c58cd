/*
 * Pins a set of bodies by making them kinematic on creation, then OnDamage releases them and marks
 * their Applydamage volumes as Playertype.
 */
#include "game/targets/Dropobjectcontroller.h"

#include "game/targets/Applydamage.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace mk {

MK_METHODS(Dropobjectcontroller, MK_METHOD(Dropobjectcontroller, OnDamage))

void Dropobjectcontroller::onCreate() {
    for (auto& r : Allrigidbodies)
        if (Rigidbody* body = r.get()) body->setKinematic(true);
}

// A repeated call is harmless to the state: it sets the same values again.
void Dropobjectcontroller::OnDamage() {
    for (auto& r : Allrigidbodies) {
        Rigidbody* body = r.get();
        if (!body) continue;
        body->setKinematic(false);
        body->gameObject()->forEachComponent<Applydamage>(
            [](Applydamage& volume) { volume._currentDamagereftype = Damagereftype::Playertype; });
    }
}

} // namespace mk
