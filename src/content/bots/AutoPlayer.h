#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace mk {
class AIBasescript;
class Bullethitscript;
class Transform;
} // namespace mk

namespace mk::content {

/// A bot with only a finger: in a level it raises the rifle, drags until the best part of
/// the chosen target sits under the screen centre, and lets go once the shot's ray would
/// meet that target (never the hostage, never scenery in the way); then waits for the shot
/// to play out. It shoots the level's targets in the order that needs fewest bullets
/// without ever destroying the last registered target while the others must still make up
/// the score. A target that keeps moving after the ray has found it (a rising balloon) is
/// led: the bot aims ahead of it and fires only when the lead still falls on the target.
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
    /// Where to put the screen centre: the target's best part, ahead of it when it keeps moving.
    bool aimPoint(float dt, Vec3& at, bool& inReach);
    /// The shot's ray as it would leave now meets a part of the chosen target first.
    bool rayFindsTarget() const;
    /// No part of the hostage comes near the line from the eye to `at`.
    bool hostageClear(Vec3 at) const;
    void release(bool fired);

    State state_ = State::Waiting;
    Vec2 finger_{};
    Ref<AIBasescript> target_;
    Ref<Bullethitscript> part_;
    /// The target the last aim gave up on.
    Ref<AIBasescript> passed_;
    /// Where the level's rising balloons stop, if it has any.
    Ref<Transform> top_;
    Vec3 lastPart_{};
    Vec3 velocity_{};
    bool tracked_ = false;
    float slowest_ = 0;
    int steady_ = 0;
    int onTarget_ = 0;
    int nearAim_ = 0;
    float timer_ = 0;
    int shots_ = 0;
    /// The ray's hits, kept between aiming frames so a warm aim allocates nothing.
    mutable std::vector<RaycastHit> hits_;
};

} // namespace mk::content
