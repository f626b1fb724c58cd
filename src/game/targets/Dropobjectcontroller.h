#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class Rigidbody;

/// Holds objects in place over the targets below until a burst bottle sends "OnDamage";
/// then they fall and their damage volumes hit, and score on, what they land on.
class Dropobjectcontroller : public Behaviour {
    MK_COMPONENT(Dropobjectcontroller, Behaviour)
public:
    std::vector<Ref<Rigidbody>> Allrigidbodies;

    /// Makes every body kinematic.
    void onCreate() override;
    /// Lets every body fall and turns its damage volumes to the player's.
    void OnDamage();
};

} // namespace mk
