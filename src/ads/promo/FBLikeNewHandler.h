#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// The like button: marks the first like ("FBlikeEvent") and shares the game's link, without coins.
class FBLikeNewHandler : public Behaviour {
    MK_COMPONENT(FBLikeNewHandler, Behaviour)
public:
    void LikeBtnClick();
};

} // namespace mk
