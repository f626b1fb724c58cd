#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class Animator;

/// The hostage of a level: reacts to the game with animations and must not be hit.
class GirlCharacterControl : public Behaviour {
    MK_COMPONENT(GirlCharacterControl, Behaviour)
public:
    static Ref<GirlCharacterControl> instance;
    Ref<Animator> GirlAnimator;
    bool isdie = false;
    bool Isdriving = false;
    bool isMove = false;

    void onCreate() override;
    /// Plays a named animation; a driving hostage only takes "sit" and "Drive".
    void PlayAnim(const std::string& AnimType);
};

} // namespace mk
