/*
 * Throws out spent cases from a list that grows to ten entries and is then recycled. fill makes
 * switched-off copies ahead of time and notes their template. While the list is growing, eject
 * takes one of those, or makes a new copy when none is left or the template differs; after the
 * tenth it looks for a case that has switched off. Each case found is placed first and then pushed
 * and spun.
 */
#include "game/weapons/ShellPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace mk {

void ShellPool::fill(World& world, const GameObject* tpl, Reserve& reserve) {
    reserve.copies.clear();
    reserve.from = const_cast<GameObject*>(tpl);
    if (!tpl) return;
    reserve.copies.reserve(kMaxShells);
    for (std::size_t i = 0; i < kMaxShells; ++i) reserve.copies.emplace_back(world.instantiateDormant(*tpl));
}

namespace {
// A reserved copy, placed and then switched on as the template is, as a new copy would be.
GameObject* takeReserved(ShellPool::Reserve* reserve, const GameObject& tpl, const Transform& at) {
    // The copies serve only the template they were made from; for another one the caller makes a
    // new copy.
    if (!reserve || reserve->from.get() != &tpl) return nullptr;
    while (!reserve->copies.empty()) {
        GameObject* g = reserve->copies.back().get();
        reserve->copies.pop_back();
        // A copy destroyed while it waited reads as null and is dropped.
        if (!g) continue;
        g->transform()->setPositionAndRotation(at.position(), at.rotation());
        g->setActive(tpl.activeSelf());
        return g;
    }
    return nullptr;
}
} // namespace

void ShellPool::eject(World& world, std::vector<Ref<GameObject>>& shells, const GameObject* tpl,
                      const Transform& at, Reserve* reserve) {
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
        // A reused case still has the motion of its last flight, and the new push would add to it.
        if (Rigidbody* body = casing->getComponent<Rigidbody>()) {
            body->setVelocity({});
            body->setAngularVelocity({});
        }
        casing->setActive(true);
        casing->transform()->setPositionAndRotation(at.position(), at.rotation());
    }
    if (Rigidbody* body = casing->getComponent<Rigidbody>()) {
        body->addRelativeForce(push);
        body->addRelativeTorque(spin);
    }
}

} // namespace mk
