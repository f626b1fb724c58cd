#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace mk {

/// Tweens its object back and forth along one local axis; on x it can pass over: start,
/// middle, wait, end, jump back, rest 2 s, again. Every tween of the scene pauses while the
/// hit camera is showing.
class MoveTarget : public Behaviour {
    MK_COMPONENT(MoveTarget, Behaviour)
public:
    enum class moveAxis { X = 0, Y = 1, Z = 2 };
    /// Rest at the start after a pass-over, seconds.
    static constexpr float kRestAfterJump = 2;
    /// Shortest leg: a leg of no time would restart itself within one frame forever.
    static constexpr float kShortestLeg = 0.02f;

    static Ref<MoveTarget> _instance;
    moveAxis axis = moveAxis::X;
    float inititialPos = 0;
    float finalPos = 6;
    /// Seconds per leg.
    float timeToMove = 5;
    Ease easeEffect = Ease::linear;
    bool passOver = false;
    float middlePos = 0;
    float middleWaitDelay = 0;

    void onStart() override;
    void onLateUpdate() override;
    void MoveToFinalPos();
    void MoveToInitPos();
    void MoveToLastPos();
    void JumpToInitPos();

private:
    void moveTo(float value, const char* then, float delay = 0);
};

} // namespace mk
