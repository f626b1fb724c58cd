#pragma once
#include "game/targets/AIBasescript.h"

namespace mk {

/// A drone: its parent's animator plays "Hitanim" on every hit, the destroying one too.
class AIdronescript : public AIBasescript {
    MK_COMPONENT(AIdronescript, AIBasescript)
public:
    /// Registers with the level.
    void onStart() override;
    /// The hit rule, then the parent's hit animation; destroyed, it swaps its objects.
    void OnBulletHit(int Scorevalue, bool Shotbyplayer) override;
};

} // namespace mk
