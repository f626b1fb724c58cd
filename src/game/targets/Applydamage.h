#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// Who a damage volume deals damage for: the player's share scores, the rest does not.
enum class Damagereftype { Playertype = 0, AIplayertype = 1 };

/// A trigger volume that hits every part of a pass-through target that enters it.
class Applydamage : public Behaviour {
    MK_COMPONENT(Applydamage, Behaviour)
public:
    Damagereftype _currentDamagereftype = Damagereftype::Playertype;

    /// Heard enabled or not; a disabled volume ignores the contact.
    void onTriggerEnter(Collider& other) override;
};

} // namespace mk
