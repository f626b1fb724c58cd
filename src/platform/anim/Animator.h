#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/OnceLog.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace mk {

enum class IKGoal : std::uint8_t { LeftFoot, RightFoot, LeftHand, RightHand };

/// Runs a shared AnimatorController on its object: holds the parameter values, moves
/// between states on its transitions and writes the current clip to the object's
/// descendants each frame. It steps with Time::deltaTime() × speed, so a time scale of 0
/// freezes it (triggers wait). One transition at most per update, the from-any-state ones
/// first; none starts during a cross-fade. Disabling it holds its state and pose.
/// Unknown names are logged once per animator and otherwise ignored.
class Animator : public Behaviour {
    MK_COMPONENT(Animator, Behaviour)
public:
    Animator() = default;
    /// Shares the controller and settings; the copy starts in the default state with
    /// the parameters' initial values.
    Animator(const Animator& other);

    /// Starts over in the controller's default state with initial parameter values.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    /// Stays set until a transition that tests it fires, or resetTrigger.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    float speed() const { return speed_; }
    /// Playback rate of every state; negative counts as 0.
    void setSpeed(float s) { speed_ = s > 0 ? s : 0.0f; }
    bool applyRootMotion() const { return applyRootMotion_; }
    /// A flag for the front end and movers; the animator itself never moves its own object for it.
    void setApplyRootMotion(bool on) { applyRootMotion_ = on; }

    // Limb goals, in world space, kept for the front end's solver; weights 0..1 (clamped).
    void setIKPosition(IKGoal goal, Vec3 worldPosition);
    Vec3 ikPosition(IKGoal goal) const;
    void setIKPositionWeight(IKGoal goal, float weight);
    float ikPositionWeight(IKGoal goal) const;
    void setIKRotation(IKGoal goal, Quat worldRotation);
    Quat ikRotation(IKGoal goal) const;
    void setIKRotationWeight(IKGoal goal, float weight);
    float ikRotationWeight(IKGoal goal) const;
    /// When on, every evaluation ends with the named message kIKPassMessage to this object,
    /// the moment for its behaviours to set the goals.
    void setIKPassEnabled(bool on) { ikPass_ = on; }
    bool ikPassEnabled() const { return ikPass_; }
    static constexpr const char* kIKPassMessage = "onIKPass";

    /// Jumps to a state at a normalised time (0 = its start), dropping any cross-fade.
    void play(std::string_view state, float normalizedTime = 0);
    /// Empty without a controller. During a cross-fade this is the state being left.
    std::string_view currentStateName() const;
    bool isInState(std::string_view state) const { return currentStateName() == state; }
    /// Passes through the current state: the integer part counts completed loops, and a
    /// state that does not loop goes on past 1 while holding its last pose.
    float currentNormalizedTime() const;
    bool isInTransition() const { return inTransition_; }
    /// The state a cross-fade leads to; empty when none runs.
    std::string_view nextStateName() const;

    void onUpdate() override;

private:
    struct ParamValue {
        bool b = false;
        int i = 0;
        float f = 0;
    };
    struct Playhead {
        int state = -1;
        double time = 0;   // seconds in the state, growing across loops
        bool fresh = true; // events at the entry time have not fired yet
    };
    struct Goal {
        Vec3 position{};
        Quat rotation{};
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    void reset();
    void evaluate(double dt);
    int parameter(std::string_view name, AnimParamType type, const char* wanted) const;
    const AnimState& stateAt(int i) const { return controller_->states()[static_cast<std::size_t>(i)]; }
    double normalized(const Playhead& p) const;
    void advance(Playhead& p, double dt);
    bool conditionsHold(const AnimTransition& t) const;
    bool tryTransitions(double previousNormalized, double normalizedNow);
    void start(const AnimTransition& t);
    void applyPose();
    std::string who() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParamValue> values_;
    Playhead current_;
    Playhead next_;
    bool inTransition_ = false;
    double fadeElapsed_ = 0;
    double fadeDuration_ = 0;
    float speed_ = 1;
    bool applyRootMotion_ = false;
    bool ikPass_ = false;
    Goal goals_[4];
    mutable OnceLog parameterWarnings_;
    OnceLog stateWarnings_;
    OnceLog pathWarnings_;
};

} // namespace mk
