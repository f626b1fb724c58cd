#pragma once
#include "game/targets/AIBasescript.h"

namespace mk {

/// A plate: the plain hit rule, and it stays out of the level's list of targets, so
/// breaking plates never ends a level for want of targets.
class AIplatescript : public AIBasescript {
    MK_COMPONENT(AIplatescript, AIBasescript)
};

} // namespace mk
