#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimClip.h"

namespace mk {

enum class AnimParamType : std::uint8_t { Trigger, Bool, Int, Float };

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0;
};

enum class AnimConditionKind : std::uint8_t {
    TriggerSet,
    BoolTrue,
    BoolFalse,
    IntEquals,
    IntNotEquals,
    Greater, ///< int or float parameter above the threshold
    Less,    ///< int or float parameter below the threshold
};

struct AnimCondition {
    int parameter = -1;
    AnimConditionKind kind = AnimConditionKind::TriggerSet;
    float threshold = 0;
    int intValue = 0;
};

struct AnimState {
    std::string name;
    AnimClip clip;
    float speed = 1;
};

struct AnimTransition {
    int from = -1; ///< kAnyState for a transition from every state
    int to = -1;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1; ///< normalised time of the source state
    float duration = 0; ///< seconds of cross-fade; 0 switches at once
    bool canTransitionToSelf = false;
    bool valid = true; ///< false when built with a bad name (it never fires)
};

/// The states, parameters and transitions of an animator, authored by content code and
/// shared read-only by every animator that uses it. Bad names are logged when building
/// and leave the transition out.
class AnimatorController {
public:
    static constexpr int kAnyState = -1;

    /// Chained editing of one transition; every call is ignored when the transition is bad.
    class TransitionEdit {
    public:
        TransitionEdit(AnimatorController* owner, int index) : owner_(owner), index_(index) {}
        TransitionEdit& whenTrigger(std::string_view parameter);
        TransitionEdit& whenBool(std::string_view parameter, bool value);
        TransitionEdit& whenEquals(std::string_view parameter, int value);
        TransitionEdit& whenNotEquals(std::string_view parameter, int value);
        /// Int or float parameter strictly above `threshold`.
        TransitionEdit& whenGreater(std::string_view parameter, float threshold);
        /// Int or float parameter strictly below `threshold`.
        TransitionEdit& whenLess(std::string_view parameter, float threshold);
        /// Also waits for the source state to reach this normalised time (1 = its end).
        TransitionEdit& exitTime(float normalizedTime);
        /// Cross-fade length in seconds (0, the default, switches at once).
        TransitionEdit& duration(float seconds);
        /// Lets a from-any-state transition restart the state it leads to.
        TransitionEdit& canTransitionToSelf(bool on);

    private:
        AnimTransition* get();
        TransitionEdit& add(std::string_view parameter, AnimConditionKind kind, float threshold,
                            int intValue);
        AnimatorController* owner_;
        int index_;
    };

    explicit AnimatorController(std::string name = "Animator");

    const std::string& name() const { return name_; }

    AnimatorController& addTrigger(std::string name);
    AnimatorController& addBool(std::string name, bool initial = false);
    AnimatorController& addInteger(std::string name, int initial = 0);
    AnimatorController& addFloat(std::string name, float initial = 0);
    /// The first state added is the default one; its clip's loop flag and length apply.
    AnimatorController& addState(std::string name, AnimClip clip = {}, float speed = 1);
    AnimatorController& setDefaultState(std::string_view name);
    TransitionEdit addTransition(std::string_view from, std::string_view to);
    TransitionEdit addAnyStateTransition(std::string_view to);

    const std::vector<AnimParameter>& parameters() const { return parameters_; }
    const std::vector<AnimState>& states() const { return states_; }
    const std::vector<AnimTransition>& transitions() const { return transitions_; }
    /// -1 when there is none.
    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;
    int defaultState() const { return defaultState_; }

private:
    AnimatorController& addParameter(AnimParameter p);
    TransitionEdit addTransitionFrom(int from, std::string_view to, std::string_view fromName);
    std::string name_;
    std::vector<AnimParameter> parameters_;
    std::vector<AnimState> states_;
    std::vector<AnimTransition> transitions_;
    int defaultState_ = -1;
};

} // namespace mk
