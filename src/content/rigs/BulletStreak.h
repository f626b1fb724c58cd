#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk::content {

/// The streak a flying bullet leaves, on an object of its own beside the trail it carries: it
/// follows the bullet while it flies and stops drawing when the bullet is gone, so the line
/// it came in on hangs in the hit camera's view for a moment after the hit, then fades.
/// A new flight starts a new streak.
class BulletStreak : public Behaviour {
    MK_COMPONENT(BulletStreak, Behaviour)
public:
    Ref<GameObject> bullet;

    void onUpdate() override;

private:
    bool flying_ = false;
};

} // namespace mk::content
