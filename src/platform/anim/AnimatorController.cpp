/*
 * Builds the state graph that an animator reads. Names are resolved to vector indices as each
 * piece is added, so parameters and states have to be declared before the transitions that mention
 * them. Adding a transition hands back a TransitionEdit, a controller pointer plus an index, whose
 * chained calls change that one stored entry. A mistake is logged and the chain carries on, so
 * building continues past bad content. Nothing here removes or reorders entries, which keeps the
 * stored indices right.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Log.h"

namespace mk {

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// The typed adders all end here. Names are compared regardless of type, and a repeat keeps the
// first declaration with its type and initial value, since conditions may already hold its index.
AnimatorController& AnimatorController::addParameter(AnimParameter p) {
    if (parameterIndex(p.name) >= 0) {
        Log::error("Animator controller " + name_ + ": parameter '" + p.name + "' declared twice");
        return *this;
    }
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::addTrigger(std::string name) {
    return addParameter({std::move(name), AnimParamType::Trigger});
}

AnimatorController& AnimatorController::addBool(std::string name, bool initial) {
    return addParameter({std::move(name), AnimParamType::Bool, initial});
}

AnimatorController& AnimatorController::addInteger(std::string name, int initial) {
    return addParameter({std::move(name), AnimParamType::Int, false, initial});
}

// The aggregate is filled in declaration order, so the unused bool and int defaults need
// placeholders: addFloat("x", 2.5f) gives {"x", Float, false, 0, 2.5f}. Reordering the fields of
// AnimParameter would break these adders.
AnimatorController& AnimatorController::addFloat(std::string name, float initial) {
    return addParameter({std::move(name), AnimParamType::Float, false, 0, initial});
}

AnimatorController& AnimatorController::addState(std::string name, AnimClip clip, float speed) {
    if (stateIndex(name) >= 0) {
        Log::error("Animator controller " + name_ + ": state '" + name + "' declared twice");
        return *this;
    }
    states_.push_back({std::move(name), std::move(clip), speed});
    // Still negative only when the first state has just landed at index 0; later additions leave
    // the default, or a choice made through setDefaultState, alone.
    if (defaultState_ < 0) defaultState_ = 0;
    return *this;
}

// The state has to exist already. An unknown name leaves the earlier default in place, which is -1
// while there are no states.
AnimatorController& AnimatorController::setDefaultState(std::string_view name) {
    int i = stateIndex(name);
    if (i < 0)
        Log::error("Animator controller " + name_ + ": no state '" + std::string(name) + "' to start in");
    else
        defaultState_ = i;
    return *this;
}

// Expects `from` already resolved, as a state index or kAnyState; fromName only feeds the log
// text.
AnimatorController::TransitionEdit AnimatorController::addTransitionFrom(int from, std::string_view to,
                                                                         std::string_view fromName) {
    AnimTransition t;
    t.from = from;
    t.to = stateIndex(to);
    if (t.to < 0) {
        Log::error("Animator controller " + name_ + ": transition from " + std::string(fromName) +
                   " to unknown state '" + std::string(to) + "' left out");
        // Nothing was stored, and index -1 makes get() return null, so the rest of the caller's
        // chain has no effect.
        return {this, -1};
    }
    transitions_.push_back(std::move(t));
    return {this, static_cast<int>(transitions_.size()) - 1};
}

AnimatorController::TransitionEdit AnimatorController::addTransition(std::string_view from,
                                                                     std::string_view to) {
    int f = stateIndex(from);
    // A failed lookup and kAnyState are both -1, so without this check a misspelt source would
    // become a transition from every state.
    if (f < 0) {
        Log::error("Animator controller " + name_ + ": transition from unknown state '" + std::string(from) +
                   "' left out");
        return {this, -1};
    }
    return addTransitionFrom(f, to, "'" + std::string(from) + "'");
}

AnimatorController::TransitionEdit AnimatorController::addAnyStateTransition(std::string_view to) {
    return addTransitionFrom(kAnyState, to, "any state");
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- transitions

AnimTransition* AnimatorController::TransitionEdit::get() {
    // Looks the entry up afresh on each call, because adding another transition may reallocate the
    // vector and would leave a kept pointer dangling.
    if (index_ < 0) return nullptr;
    AnimTransition& t = owner_->transitions_[static_cast<std::size_t>(index_)];
    return t.valid ? &t : nullptr;
}

// Common end of the when-calls: resolves the parameter, checks its type against the condition
// kind, then appends. Repeated calls add conditions rather than replace them. Each kind uses at
// most one of threshold and intValue; the other is passed as 0.
AnimatorController::TransitionEdit& AnimatorController::TransitionEdit::add(std::string_view parameter,
                                                                            AnimConditionKind kind,
                                                                            float threshold, int intValue) {
    AnimTransition* t = get();
    if (!t) return *this;
    const int p = owner_->parameterIndex(parameter);
    const char* problem = nullptr;
    if (p < 0) {
        problem = "unknown parameter";
    } else {
        const AnimParamType type = owner_->parameters_[static_cast<std::size_t>(p)].type;
        bool fits = false;
        switch (kind) {
        case AnimConditionKind::TriggerSet:
            fits = type == AnimParamType::Trigger;
            break;
        case AnimConditionKind::BoolTrue:
        case AnimConditionKind::BoolFalse:
            fits = type == AnimParamType::Bool;
            break;
        case AnimConditionKind::IntEquals:
        case AnimConditionKind::IntNotEquals:
            fits = type == AnimParamType::Int;
            break;
        // The ordering tests accept both number types, but the limit is stored as a float even for
        // an int parameter.
        case AnimConditionKind::Greater:
        case AnimConditionKind::Less:
            fits = type == AnimParamType::Int || type == AnimParamType::Float;
            break;
        }
        if (!fits) problem = "parameter of the wrong kind";
    }
    if (problem) {
        const AnimatorController& c = *owner_;
        // addTransitionFrom stored this entry with `to` resolved and `from` either resolved or
        // kAnyState, so once kAnyState is handled both lookups are in range.
        std::string from =
            t->from == kAnyState ? "any state" : c.states_[static_cast<std::size_t>(t->from)].name;
        Log::error("Animator controller " + c.name_ + ": transition " + from + " -> " +
                   c.states_[static_cast<std::size_t>(t->to)].name + " has a condition on " + problem + " '" +
                   std::string(parameter) + "'; it is left out");
        // Marked rather than erased, since erasing would shift the indices held by other edits.
        // From here get() returns null, so later calls on this transition are ignored without
        // further log lines.
        t->valid = false;
        return *this;
    }
    t->conditions.push_back({p, kind, threshold, intValue});
    return *this;
}

AnimatorController::TransitionEdit&
AnimatorController::TransitionEdit::whenTrigger(std::string_view parameter) {
    return add(parameter, AnimConditionKind::TriggerSet, 0, 0);
}

AnimatorController::TransitionEdit& AnimatorController::TransitionEdit::whenBool(std::string_view parameter,
                                                                                 bool value) {
    return add(parameter, value ? AnimConditionKind::BoolTrue : AnimConditionKind::BoolFalse, 0, 0);
}

AnimatorController::TransitionEdit& AnimatorController::TransitionEdit::whenEquals(std::string_view parameter,
                                                                                   int value) {
    return add(parameter, AnimConditionKind::IntEquals, 0, value);
}

AnimatorController::TransitionEdit&
AnimatorController::TransitionEdit::whenNotEquals(std::string_view parameter, int value) {
    return add(parameter, AnimConditionKind::IntNotEquals, 0, value);
}

AnimatorController::TransitionEdit&
AnimatorController::TransitionEdit::whenGreater(std::string_view parameter, float threshold) {
    return add(parameter, AnimConditionKind::Greater, threshold, 0);
}

AnimatorController::TransitionEdit& AnimatorController::TransitionEdit::whenLess(std::string_view parameter,
                                                                                 float threshold) {
    return add(parameter, AnimConditionKind::Less, threshold, 0);
}

// The flag records that a time was asked for, because 0 is itself a legal exit time. A negative or
// NaN argument fails the comparison and is stored as 0, so exitTime(-0.5f) gives 0.
AnimatorController::TransitionEdit& AnimatorController::TransitionEdit::exitTime(float normalizedTime) {
    if (AnimTransition* t = get()) {
        t->hasExitTime = true;
        t->exitTime = normalizedTime > 0 ? normalizedTime : 0.0f;
    }
    return *this;
}

AnimatorController::TransitionEdit& AnimatorController::TransitionEdit::duration(float seconds) {
    if (AnimTransition* t = get()) t->duration = seconds > 0 ? seconds : 0.0f;
    return *this;
}

AnimatorController::TransitionEdit& AnimatorController::TransitionEdit::canTransitionToSelf(bool on) {
    if (AnimTransition* t = get()) t->canTransitionToSelf = on;
    return *this;
}

} // namespace mk
