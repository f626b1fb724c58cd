/*
 * Keeps a chain of balloons going. The start fills a reserve of copies and schedules one spawn;
 * each balloon's MoveObject then gets a link back here, through which the end of its rise calls
 * InstanceBaloon again. A spawn that returns early ends the chain, since nothing here schedules
 * another.
 */
#include "game/targets/CreateBaloon.h"

#include "game/targets/MoveObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace mk {

MK_METHODS(CreateBaloon, MK_METHOD(CreateBaloon, InstanceBaloon))

void CreateBaloon::onStart() {
    if (GameObject* original = Baloon.get()) reserve_.fill(gameObject()->world(), *original, kReserveSize);
    invoke("InstanceBaloon", kFirstDelay);
}

void CreateBaloon::onDestroy() {
    reserve_.destroyAll(gameObject()->world());
}

void CreateBaloon::InstanceBaloon() {
    GameObject* original = Baloon.get();
    if (!original || BaloonPosi.empty()) {
        Log::warn("CreateBaloon " + name() + ": no balloon or no spawn point, nothing spawned");
        return;
    }
    const int pick = Random::range(0, static_cast<int>(BaloonPosi.size()));
    Transform* at = BaloonPosi[static_cast<std::size_t>(pick)].get();
    if (!at) {
        Log::warn("CreateBaloon " + name() + ": spawn point " + std::to_string(pick) + " is gone");
        return;
    }
    // Only the position comes from the spawn point; the template's own rotation is kept.
    const Quat rotation = original->transform()->rotation();
    GameObject* copy = reserve_.take(*original);
    if (copy)
        copy->transform()->setPositionAndRotation(at->position(), rotation);
    else // the reserve is used up (or the template changed): a copy made now, as before
        copy = gameObject()->world().instantiate(*original, at->position(), rotation);
    // Linked before the copy is switched on, so it already knows its spawner when it begins to
    // run.
    if (MoveObject* mover = copy->getComponent<MoveObject>()) mover->Parent = this;
    copy->setActive(true);
}

} // namespace mk
