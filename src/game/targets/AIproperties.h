#pragma once
#include "game/targets/AIBasescript.h"

namespace mk {

/// A generic target with the plain hit rule. It never registers with the level and never
/// collects its parent's animator or behaviours: its lists hold what the scene put there.
class AIproperties : public AIBasescript {
    MK_COMPONENT(AIproperties, AIBasescript)
};

} // namespace mk
