#pragma once
#include "game/targets/AIBasescript.h"

namespace mk {

class Animator;

enum class ParentRotation { none = 0, falldown = 1, falldownAndup = 2, breakble = 3 };

/// A human dummy board that falls when hit and, for falldownAndup, stands up again
/// 1.5 s later while it still has hits left.
class AIhumantarget : public AIBasescript {
    MK_COMPONENT(AIhumantarget, AIBasescript)
public:
    /// Seconds a falldownAndup board lies before it stands up.
    static constexpr float kLieDownTime = 1.5f;

    /// Animator of the board, with the triggers "down" and "up".
    Ref<Animator> Humantargetboardanim;
    ParentRotation currentType = ParentRotation::none;

    /// Registers with the level.
    void onStart() override;
    /// The hit rule, then the board falls (and rises later) as `currentType` says.
    void OnBulletHit(int Scorevalue, bool Shotbyplayer) override;
    /// The board stands up; run as the delayed call "BacktoNormalPosition".
    void BacktoNormalPosition();
};

} // namespace mk
