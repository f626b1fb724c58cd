#include "game/weapons/BulletDummy.h"

#include "platform/core/GameObject.h"

namespace mk {

MK_METHODS(BulletDummy)

bool BulletDummy::launchAt(Vec3 worldPoint) {
    GameObject* go = gameObject();
    if (go->activeSelf()) return false;
    targetpos = worldPoint;
    go->setActive(true);
    return true;
}

} // namespace mk
