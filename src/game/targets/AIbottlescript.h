#pragma once
#include <vector>

#include "game/targets/AIBasescript.h"
#include "platform/math/Vec3.h"

namespace mk {

class Rigidbody;

enum class Currentobjtype { bottle = 0, board = 1 };

/// A bottle or board that bursts into flying pieces when destroyed. Shot by the player,
/// it also tells the stage around it ("OnDamage"), which may drop things or start movers.
class AIbottlescript : public AIBasescript {
    MK_COMPONENT(AIbottlescript, AIBasescript)
public:
    /// Burst pieces go here, so alert zones can tell them from anything else.
    static constexpr int kPieceLayer = 10;

    Currentobjtype _currentobjecttype = Currentobjtype::bottle;
    /// The pieces; held still by the scene until the burst sets them free.
    std::vector<Ref<Rigidbody>> Allpieces;

    /// Registers with the level.
    void onStart() override;
    /// The hit rule; the destroying hit and every later one burst it again.
    void OnBulletHit(int Scorevalue, bool Shotbyplayer) override;

    /// Forward axis of the shot resolver's bullet, or zero when there is no rig.
    static Vec3 shotDirection();

private:
    void scatter(Rigidbody& piece, Vec3 shot) const;
    void dropParts();
};

} // namespace mk
