#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"

namespace mk {
class AIBasescript;
}

namespace mk::content {

/// A bot with only a finger: in a level it raises the rifle, drags until the next standing
/// target sits under the screen centre, and lets go; then waits for the shot to play out.
/// Call tick() once before every frame; it feeds the input driver like a player would.
class AutoPlayer {
public:
    void tick(float dt);
    int shotsFired() const { return shots_; }
    /// Lifts the finger if it is down, without counting a shot.
    void letGo();

private:
    enum class State { Waiting, Raising, Aiming, Resting };
    AIBasescript* nextTarget() const;
    bool readyToRaise() const;
    State state_ = State::Waiting;
    Vec2 finger_{};
    Ref<AIBasescript> target_;
    int steady_ = 0;
    float timer_ = 0;
    int shots_ = 0;
};

} // namespace mk::content
