#include "content/rigs/BulletStreak.h"

#include "platform/core/GameObject.h"
#include "platform/render/TrailRenderer.h"

namespace mk::content {

MK_METHODS(BulletStreak)

void BulletStreak::onUpdate() {
    TrailRenderer* trail = getComponent<TrailRenderer>();
    const GameObject* b = bullet.get();
    const bool flying = b && b->activeInHierarchy();
    if (!trail) return;
    // the last streak's points would join the new one across the range
    if (flying && !flying_) trail->clear();
    flying_ = flying;
    trail->setEmitting(flying);
    if (flying) transform()->setPosition(b->transform()->position());
}

} // namespace mk::content
