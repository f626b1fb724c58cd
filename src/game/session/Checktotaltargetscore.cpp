/*
 * Measures the score along a straight path by moving a trigger through the scene and adding up the
 * parts it enters. Enabling the object puts it at the start pose with an empty tally, fixed steps
 * move it on, and a part whose penetration check returns true switches it off.
 */
#include "game/session/Checktotaltargetscore.h"

#include <algorithm>
#include <string>

#include "game/targets/AIBasescript.h"
#include "game/targets/Bullethitscript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace mk {

MK_METHODS(Checktotaltargetscore, MK_METHOD(Checktotaltargetscore, Checkscore))

void Checktotaltargetscore::onEnable() {
    if (Transform* start = Mainparent.get()) {
        // Joining the start point with a zero local pose copies its position and rotation;
        // detaching afterwards lets the probe fly independently of it.
        transform()->setParent(start, false);
        transform()->setLocalPosition({});
        transform()->setLocalRotation(Quat::identity());
        transform()->detach();
    }
    scoretotal = 0;
    Allreadytriggeredobj.clear();
}

void Checktotaltargetscore::onFixedStep() {
    transform()->translate(Vec3::forward() * kStep);
}

void Checktotaltargetscore::onTriggerEnter(Collider& other) {
    if (Stopchecking) return;
    GameObject* go = other.gameObject();
    if (auto* part = go->getComponent<Bullethitscript>()) {
        // A part entered twice counts once: 10, then the same 10 again, leaves 10.
        bool counted = std::any_of(Allreadytriggeredobj.begin(), Allreadytriggeredobj.end(),
                                   [go](const Ref<GameObject>& r) { return r.get() == go; });
        if (!counted) {
            Allreadytriggeredobj.push_back(go);
            scoretotal += part->Scoretoassign;
            if (part->GetBulletPenetraionstats()) gameObject()->setActive(false);
        }
    }
    Log::info("Total score..." + std::to_string(scoretotal));
}

void Checktotaltargetscore::Checkscore() {
    Allreadytriggeredobj.clear();
    // The tally is cleared here as well as in onEnable, so it also restarts when the object is
    // already active.
    gameObject()->setActive(true);
    scoretotal = 0;
}

} // namespace mk
