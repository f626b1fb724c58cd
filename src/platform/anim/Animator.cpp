/*
 * Runs a state machine of clips and writes the resulting pose to the object tree. Each update,
 * evaluate moves the playhead of the current state, and of the next one during a fade, which may
 * fire clip events. When no fade is running it then tests the transitions, and finally applyPose
 * writes the pose, followed by the limb goal message if enabled. Parameters set from outside wait
 * in values_ until the transitions read them. values_ lines up index by index with the
 * controller's parameters, so a controller change must go through setController, which calls
 * reset.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"

namespace mk {

MK_METHODS(Animator)

namespace {

// A state without length still has to finish, or its exit-time transitions never fire.
constexpr double kShortestState = 1e-3;

const char* typeName(AnimParamType t) {
    switch (t) {
    case AnimParamType::Trigger:
        return "trigger";
    case AnimParamType::Bool:
        return "bool";
    case AnimParamType::Int:
        return "integer";
    case AnimParamType::Float:
        return "float";
    }
    return "?";
}

// With exit time 0.9, a looping step from 0.7 to 1.1 goes from floor -1 to floor 0 and passes,
// while one from 0.95 to 1.1 stays at 0 and does not. A clip that does not loop stays past its
// exit time, so a condition met later can still let the transition start.
bool exitTimeReached(float exitTime, bool loops, double before, double now) {
    if (!loops) return now >= exitTime;
    // a looping state offers its exit once per pass
    return std::floor(now - exitTime) > std::floor(before - exitTime);
}

std::size_t goalIndex(IKGoal g) {
    return static_cast<std::size_t>(g) & 3u;
}

} // namespace

// A copy shares the controller but starts from its default state and parameter values; limb goals,
// warnings and any running fade are not taken over.
Animator::Animator(const Animator& other)
    : Behaviour(other), controller_(other.controller_), speed_(other.speed_),
      applyRootMotion_(other.applyRootMotion_), ikPass_(other.ikPass_) {
    reset();
}

std::string Animator::who() const {
    return gameObject() ? gameObject()->name() : std::string("?");
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    reset();
}

// Drops any running fade and returns each parameter to its default, but leaves the limb goals as
// they are.
void Animator::reset() {
    values_.clear();
    inTransition_ = false;
    fadeElapsed_ = fadeDuration_ = 0;
    current_ = next_ = Playhead{};
    pathWarnings_.clear();
    if (!controller_) return;
    for (const AnimParameter& p : controller_->parameters())
        values_.push_back({p.defaultBool, p.defaultInt, p.defaultFloat});
    current_.state = controller_->defaultState();
}

// ---------------------------------------------------------------- parameters

int Animator::parameter(std::string_view name, AnimParamType type, const char* wanted) const {
    // The seen checks come first so that a wrong name asked for on each frame does not build the
    // message text again; the callers take -1 as a reason to do nothing or to answer false or 0.
    if (!controller_) {
        if (!parameterWarnings_.seen(""))
            parameterWarnings_.warn("", "Animator " + who() + ": no controller, parameter '" +
                                            std::string(name) + "' ignored");
        return -1;
    }
    const int i = controller_->parameterIndex(name);
    if (i < 0) {
        if (!parameterWarnings_.seen(name))
            parameterWarnings_.warn(name, "Animator " + who() + ": no parameter '" + std::string(name) + "'");
        return -1;
    }
    const AnimParamType actual = controller_->parameters()[static_cast<std::size_t>(i)].type;
    if (actual != type) {
        if (!parameterWarnings_.seen(name))
            parameterWarnings_.warn(name, "Animator " + who() + ": parameter '" + std::string(name) +
                                              "' is a " + typeName(actual) + ", not a " + wanted);
        return -1;
    }
    return i;
}

// Triggers share the flag b with bools; the flag stays up until a transition that needs it starts,
// or until resetTrigger or reset.
void Animator::setTrigger(std::string_view name) {
    if (int i = parameter(name, AnimParamType::Trigger, "trigger"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (int i = parameter(name, AnimParamType::Trigger, "trigger"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = false;
}
bool Animator::isTriggerSet(std::string_view name) const {
    int i = parameter(name, AnimParamType::Trigger, "trigger");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
void Animator::setBool(std::string_view name, bool value) {
    if (int i = parameter(name, AnimParamType::Bool, "bool"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::getBool(std::string_view name) const {
    int i = parameter(name, AnimParamType::Bool, "bool");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
void Animator::setInteger(std::string_view name, int value) {
    if (int i = parameter(name, AnimParamType::Int, "integer"); i >= 0)
        values_[static_cast<std::size_t>(i)].i = value;
}
int Animator::getInteger(std::string_view name) const {
    int i = parameter(name, AnimParamType::Int, "integer");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::setFloat(std::string_view name, float value) {
    if (int i = parameter(name, AnimParamType::Float, "float"); i >= 0)
        values_[static_cast<std::size_t>(i)].f = value;
}
float Animator::getFloat(std::string_view name) const {
    int i = parameter(name, AnimParamType::Float, "float");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

// ---------------------------------------------------------------- limb goals

void Animator::setIKPosition(IKGoal goal, Vec3 p) {
    goals_[goalIndex(goal)].position = p;
}
Vec3 Animator::ikPosition(IKGoal goal) const {
    return goals_[goalIndex(goal)].position;
}
void Animator::setIKPositionWeight(IKGoal goal, float w) {
    goals_[goalIndex(goal)].positionWeight = math::clamp01(w);
}
float Animator::ikPositionWeight(IKGoal goal) const {
    return goals_[goalIndex(goal)].positionWeight;
}
void Animator::setIKRotation(IKGoal goal, Quat q) {
    goals_[goalIndex(goal)].rotation = q.normalized();
}
Quat Animator::ikRotation(IKGoal goal) const {
    return goals_[goalIndex(goal)].rotation;
}
void Animator::setIKRotationWeight(IKGoal goal, float w) {
    goals_[goalIndex(goal)].rotationWeight = math::clamp01(w);
}
float Animator::ikRotationWeight(IKGoal goal) const {
    return goals_[goalIndex(goal)].rotationWeight;
}

// ---------------------------------------------------------------- states

void Animator::play(std::string_view state, float normalizedTime) {
    const int i = controller_ ? controller_->stateIndex(state) : -1;
    if (i < 0) {
        if (!stateWarnings_.seen(state))
            stateWarnings_.warn(state,
                                "Animator " + who() + ": no state '" + std::string(state) + "' to play");
        return;
    }
    // Half of a 2 s clip starts at 1 s; a clip without length counts as 0.001 s, here as in
    // normalized, so both convert alike.
    const double len = std::max<double>(stateAt(i).clip.length(), kShortestState);
    // The fresh flag lets the next advance fire an event that lies exactly on the start, and tells
    // evaluate that a jump took place.
    current_ = {i, (normalizedTime > 0 ? normalizedTime : 0.0f) * len, true};
    inTransition_ = false;
}

std::string_view Animator::currentStateName() const {
    return controller_ && current_.state >= 0 ? std::string_view(stateAt(current_.state).name)
                                              : std::string_view{};
}

std::string_view Animator::nextStateName() const {
    return controller_ && inTransition_ ? std::string_view(stateAt(next_.state).name) : std::string_view{};
}

float Animator::currentNormalizedTime() const {
    return controller_ && current_.state >= 0 ? static_cast<float>(normalized(current_)) : 0.0f;
}

double Animator::normalized(const Playhead& p) const {
    // Not limited to 1: the third pass of a loop reads from 2 up, and exitTimeReached depends on
    // that running count.
    return p.time / std::max<double>(stateAt(p.state).clip.length(), kShortestState);
}

// ---------------------------------------------------------------- evaluation

void Animator::onUpdate() {
    evaluate(static_cast<double>(Time::deltaTime()) * speed_);
}

void Animator::advance(Playhead& p, double dt) {
    const AnimState& s = stateAt(p.state);
    const double from = p.time;
    // Time runs on past the end of a clip that does not loop; a negative state speed counts as 0.
    p.time += dt * (s.speed > 0 ? s.speed : 0.0f);
    const bool fresh = p.fresh;
    // Cleared before the events fire, because an event that calls play sets it again and evaluate
    // looks for that.
    p.fresh = false;
    if (!s.clip.events().empty()) {
        // a clip that does not loop has no events beyond its end
        const double len = s.clip.length();
        const double a = s.clip.loop() ? from : std::min(from, len);
        const double b = s.clip.loop() ? p.time : std::min(p.time, len);
        s.clip.fireEvents(*gameObject(), a, b, fresh);
    }
}

bool Animator::conditionsHold(const AnimTransition& t) const {
    // A transition without conditions passes at once, which leaves its exit time as the only gate.
    for (const AnimCondition& c : t.conditions) {
        const ParamValue& v = values_[static_cast<std::size_t>(c.parameter)];
        const bool isFloat =
            controller_->parameters()[static_cast<std::size_t>(c.parameter)].type == AnimParamType::Float;
        const float number = isFloat ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.kind) {
        case AnimConditionKind::TriggerSet:
        case AnimConditionKind::BoolTrue:
            ok = v.b;
            break;
        case AnimConditionKind::BoolFalse:
            ok = !v.b;
            break;
        case AnimConditionKind::IntEquals:
            ok = v.i == c.intValue;
            break;
        case AnimConditionKind::IntNotEquals:
            ok = v.i != c.intValue;
            break;
        case AnimConditionKind::Greater:
            ok = number > c.threshold;
            break;
        case AnimConditionKind::Less:
            ok = number < c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::tryTransitions(double before, double now) {
    const bool loops = stateAt(current_.state).clip.loop();
    // from-any-state transitions win over the current state's own
    for (int pass = 0; pass < 2; ++pass) {
        // Only one transition starts per step; within each pass the listing order decides.
        for (const AnimTransition& t : controller_->transitions()) {
            // Conditions are used as indexes without a range check, so an invalid transition is
            // dropped before they are read.
            if (!t.valid) continue;
            if (pass == 0 ? t.from != AnimatorController::kAnyState : t.from != current_.state) continue;
            // Without this, a bool that stays true would restart the same state again and again.
            if (t.from == AnimatorController::kAnyState && t.to == current_.state && !t.canTransitionToSelf)
                continue;
            if (t.hasExitTime && !exitTimeReached(t.exitTime, loops, before, now)) continue;
            if (!conditionsHold(t)) continue;
            start(t);
            return true;
        }
    }
    return false;
}

void Animator::start(const AnimTransition& t) {
    // Only the triggers this transition asked for are used up; others stay set for later ones.
    for (const AnimCondition& c : t.conditions)
        if (c.kind == AnimConditionKind::TriggerSet) values_[static_cast<std::size_t>(c.parameter)].b = false;
    // A cut skips the fade, which also keeps fadeDuration_ above 0 whenever applyPose divides by
    // it.
    if (t.duration <= 0) {
        current_ = {t.to, 0, true};
        inTransition_ = false;
        return;
    }
    next_ = {t.to, 0, true};
    inTransition_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = t.duration;
}

void Animator::evaluate(double dt) {
    if (!controller_ || current_.state < 0) return;
    // clip events may swap the controller or jump states; hold on to what this step uses
    const std::shared_ptr<const AnimatorController> keep = controller_;
    // A paused or zero-speed step fires no events and starts no transitions, but the pose is still
    // written.
    if (dt > 0) {
        const double before = normalized(current_);
        advance(current_, dt);
        // An event brought in another controller and reset the playheads, so this step's numbers
        // no longer fit; the new one takes over with the next update.
        if (controller_ != keep) return;
        if (current_.fresh) {
            // an event jumped to another state: it counts from there next time
        } else if (inTransition_) {
            // No transitions are tested during a fade, so none can interrupt it; a trigger set
            // meanwhile waits until it has ended.
            advance(next_, dt);
            if (controller_ != keep) return;
            fadeElapsed_ += dt;
            // An event of next_ may have called play, which ends the fade; checking again keeps
            // next_ from overwriting that jump.
            if (inTransition_ && fadeElapsed_ >= fadeDuration_) {
                // The time next_ gained during the fade comes along, so its clip runs on without
                // restarting.
                current_ = next_;
                inTransition_ = false;
            }
        } else {
            tryTransitions(before, normalized(current_));
        }
    }
    applyPose();
    if (ikPass_) gameObject()->sendMessage(kIKPassMessage);
}

void Animator::applyPose() {
    Transform& root = *transform();
    const AnimClip& a = stateAt(current_.state).clip;
    if (!inTransition_) {
        a.apply(root, current_.time, pathWarnings_);
        return;
    }
    const AnimClip& b = stateAt(next_.state).clip;
    const auto ta = static_cast<float>(a.localTime(current_.time));
    const auto tb = static_cast<float>(b.localTime(next_.time));
    // 0.1 s into a fade of 0.25 s gives 0.4, so an x going from 0 to 10 is written as 4.
    const auto w = static_cast<float>(math::clamp01(static_cast<float>(fadeElapsed_ / fadeDuration_)));
    for (const AnimTrack& track : b.tracks()) {
        Transform* target = AnimClip::resolve(root, track.path, pathWarnings_, b.name());
        if (!target) continue;
        const Vec3 to = track.evaluate(tb);
        const AnimTrack* other = a.findTrack(track.path, track.property, track.method);
        if (!other) {
            // There is nothing to blend from, so the new state's value applies in full from the
            // fade's first frame.
            AnimClip::write(*target, track, to);
            continue;
        }
        const Vec3 from = other->evaluate(ta);
        switch (track.property) {
        case AnimProperty::LocalEulerAngles:
            // blend as rotations, so 350° → 10° takes the short way
            target->setLocalRotation(Quat::slerp(Quat::euler(from), Quat::euler(to), w));
            break;
        case AnimProperty::Active:
            AnimClip::write(*target, track, w < 0.5f ? from : to);
            break;
        default:
            AnimClip::write(*target, track, Vec3::lerpUnclamped(from, to, w));
            break;
        }
    }
    // what only the state being left animates keeps its values until the fade ends
    for (const AnimTrack& track : a.tracks()) {
        if (b.findTrack(track.path, track.property, track.method)) continue;
        if (Transform* target = AnimClip::resolve(root, track.path, pathWarnings_, a.name()))
            AnimClip::write(*target, track, track.evaluate(ta));
    }
}

} // namespace mk
