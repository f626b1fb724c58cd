/*
 * Manages a gun's spent cases in a list and a reserve that the caller owns. Until the list is
 * full, each shot adds a case, from the reserve first and by instantiating otherwise; afterwards
 * it reuses a case that has gone inactive. New and reused cases then share the same final push and
 * spin.
 */
#include "game/weapons/ShellPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace mk {

void ShellPool::fill(World& world, const GameObject* tpl, std::vector<Ref<GameObject>>& shells,
                     DormantCopies& reserve) {
    shells.reserve(kMaxShells);
    if (tpl) reserve.fill(world, *tpl, kMaxShells);
}

namespace {
// A reserved copy, placed and then switched on as the template is, as a new copy would be.
GameObject* takeReserved(DormantCopies& reserve, const GameObject& tpl, const Transform& at) {
    GameObject* g = reserve.take(tpl);
    if (!g) return nullptr;
    g->transform()->setPositionAndRotation(at.position(), at.rotation());
    g->setActive(tpl.activeSelf());
    return g;
}
} // namespace

void ShellPool::eject(World& world, std::vector<Ref<GameObject>>& shells, const GameObject* tpl,
                      const Transform* where, DormantCopies& reserve) {
    if (!where) return;
    const Transform& at = *where;
    const Vec3 push{20, 80, 0};
    const Vec3 spin{35, 45, 0};
    GameObject* casing = nullptr;
    if (shells.size() < kMaxShells) {
        if (!tpl) return;
        casing = takeReserved(reserve, *tpl, at);
        if (!casing) casing = world.instantiate(*tpl, at.position(), at.rotation());
        shells.emplace_back(casing);
    } else {
        for (auto& s : shells)
            if (GameObject* g = s.get(); g && !g->activeSelf()) {
                casing = g;
                break;
            }
        if (!casing) return; // all ten still flying
        // A reused body may still carry motion from its last flight, which would add to the new
        // push, so both velocities are cleared first.
        if (Rigidbody* body = casing->getComponent<Rigidbody>()) {
            body->setVelocity({});
            body->setAngularVelocity({});
        }
        casing->setActive(true);
        casing->transform()->setPositionAndRotation(at.position(), at.rotation());
    }
    // Force and torque are relative to the case's own axes, so the throw turns with the rotation
    // taken from `at`.
    if (Rigidbody* body = casing->getComponent<Rigidbody>()) {
        body->addRelativeForce(push);
        body->addRelativeTorque(spin);
    }
}

} // namespace mk
