#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"
#include "platform/math/MathUtil.h"

namespace mk {

MK_METHODS(ParticleEffect, MK_METHOD(ParticleEffect, play), MK_METHOD(ParticleEffect, stop),
           MK_METHOD(ParticleEffect, clear))

namespace {
constexpr float kGravity = 9.81f;

ActiveList<ParticleEffect>& effects() {
    static ActiveList<ParticleEffect> list;
    return list;
}

bool particlesDrawn = true;
} // namespace

MK_STATIC_RESET {
    effects().reset();
    particlesDrawn = true;
}

void ParticleEffect::setDrawn(bool on) {
    particlesDrawn = on;
}

bool ParticleEffect::drawn() {
    return particlesDrawn;
}

// The lower limit gives every new cycle a positive length, which the loop in onUpdate() needs to
// use up the frame's time.
void ParticleEffect::setDuration(float seconds) {
    duration_ = seconds < 0.01f ? 0.01f : seconds;
}

// What follows from the ages is worked out when drawn: a rule it follows changed, it is
// worked out again even with no frame between.
void ParticleEffect::setGravityModifier(float g) {
    gravityModifier_ = g;
    lookStale_ = true;
}

void ParticleEffect::setFadeOut(bool on) {
    fadeOut_ = on;
    lookStale_ = true;
}

void ParticleEffect::setEndSizeScale(float scale) {
    endSizeScale_ = scale < 0 ? 0 : scale;
    lookStale_ = true;
}

void ParticleEffect::setSpreadAngle(float degrees) {
    spreadAngle_ = math::clamp(degrees, 0.0f, 180.0f);
}

void ParticleEffect::setMaxParticles(int count) {
    maxParticles_ = count < 0 ? 0 : count;
    count_ = 0;
    cohorts_.clear();
    ++drops_;
    if (reserved_) reserveParticles();
}

void ParticleEffect::reserveParticles() {
    const auto n = static_cast<std::size_t>(maxParticles_);
    if (!reserved_) drawn_ = particlesDrawn;
    if (reserved_ && capacity_ == n) return;
    reserved_ = true;
    capacity_ = n;
    if (!drawn_) {
        cohorts_.reserve(n); // a cohort holds one particle at least
        return;
    }
    birthPositions_.resize(n);
    birthVelocities_.resize(n);
    positions_.resize(n);
    velocities_.resize(n);
    colors_.resize(n);
    birthColors_.resize(n);
    sizes_.resize(n);
    birthSizes_.resize(n);
    ages_.resize(n);
    lifetimes_.resize(n);
    serials_.resize(n);
    if (count_ > n) {
        count_ = n;
        ++drops_;
    }
}

// Restarts the cycle but keeps live particles and any count waiting from emit().
void ParticleEffect::play() {
    playing_ = true;
    played_ = true;
    burstPending_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
}

void ParticleEffect::stop() {
    playing_ = false;
    burstPending_ = false;
    pendingEmit_ = 0;
}

void ParticleEffect::clear() {
    count_ = 0;
    cohorts_.clear();
    ++drops_;
}

void ParticleEffect::emit(int count) {
    if (count <= 0) return;
    pendingEmit_ += count;
    // Counts as having played, so an effect driven by emit() alone can also switch itself off when
    // done.
    played_ = true;
}

void ParticleEffect::removeAt(std::size_t i) {
    const std::size_t last = --count_;
    if (i == last) return;
    birthPositions_[i] = birthPositions_[last];
    birthVelocities_[i] = birthVelocities_[last];
    birthColors_[i] = birthColors_[last];
    birthSizes_[i] = birthSizes_[last];
    ages_[i] = ages_[last];
    lifetimes_[i] = lifetimes_[last];
    serials_[i] = serials_[last];
}

void ParticleEffect::spawn(int n, Vec3 origin, Quat rotation) {
    const float cosMax = std::cos(spreadAngle_ * math::kDeg2Rad);
    if (!drawn_) {
        const std::size_t born = std::min(static_cast<std::size_t>(std::max(n, 0)), capacity_ - count_);
        if (born == 0) return;
        // the look stream moves as it does where they are drawn, for whatever else draws from it
        for (std::size_t k = 0; k < born; ++k) {
            Random::look().range(cosMax, 1.0f);
            Random::look().range(0.0f, 2.0f * math::kPi);
        }
        cohorts_.push_back({0, startLifetime_, born});
        count_ += born;
        births_ += born;
        return;
    }
    for (int k = 0; k < n && count_ < capacity_; ++k) {
        // uniform over the spherical cap around +Y
        const float cy = Random::look().range(cosMax, 1.0f);
        const float r = std::sqrt(std::max(0.0f, 1.0f - cy * cy));
        const float phi = Random::look().range(0.0f, 2.0f * math::kPi);
        const Vec3 dir = rotation * Vec3{r * std::cos(phi), cy, r * std::sin(phi)};
        const std::size_t i = count_++;
        birthPositions_[i] = origin;
        birthVelocities_[i] = dir * startSpeed_;
        birthColors_[i] = startColor_;
        birthSizes_[i] = startSize_;
        ages_[i] = 0;
        lifetimes_[i] = startLifetime_;
        serials_[i] = births_++;
    }
    lookStale_ = true;
}

// From the back, so the last one, which takes the place of each that leaves, is already
// aged: one pass over the ages is all a frame costs, weather of a few thousand drops included.
void ParticleEffect::advance(float dt) {
    if (!drawn_) {
        advanceCohorts(dt);
        return;
    }
    float* age = ages_.data();
    const float* life = lifetimes_.data();
    for (std::size_t i = count_; i-- > 0;) {
        age[i] += dt;
        if (age[i] >= life[i]) removeAt(i);
    }
    clock_ += dt;
    lookStale_ = true;
}

// A cohort's age takes the very sums each of its particles' would, so it dies in the frame they would.
void ParticleEffect::advanceCohorts(float dt) {
    for (std::size_t i = cohorts_.size(); i-- > 0;) {
        Cohort& c = cohorts_[i];
        c.age += dt;
        if (c.age < c.lifetime) continue;
        count_ -= c.count;
        c = cohorts_.back();
        cohorts_.pop_back();
    }
    clock_ += dt;
}

// Where each particle is, how it moves and looks follow from its age; only drawing needs them,
// so they are worked out when asked for rather than every frame.
void ParticleEffect::refreshLook() const {
    if (!lookStale_) return;
    lookStale_ = false;
    const Vec3 pull{0, -kGravity * gravityModifier_, 0};
    for (std::size_t i = 0; i < kept(); ++i) {
        const float age = ages_[i];
        velocities_[i] = birthVelocities_[i] + pull * age;
        positions_[i] = birthPositions_[i] + birthVelocities_[i] * age + pull * (0.5f * age * age);
        const float t = age / lifetimes_[i];
        colors_[i] = fadeOut_ ? birthColors_[i].withAlpha(birthColors_[i].a * (1.0f - t)) : birthColors_[i];
        sizes_[i] = birthSizes_[i] * math::lerpUnclamped(1.0f, endSizeScale_, t);
    }
}

std::span<const Vec3> ParticleEffect::positions() const {
    refreshLook();
    return {positions_.data(), kept()};
}

std::span<const Vec3> ParticleEffect::velocities() const {
    refreshLook();
    return {velocities_.data(), kept()};
}

std::span<const Color> ParticleEffect::colors() const {
    refreshLook();
    return {colors_.data(), kept()};
}

std::span<const float> ParticleEffect::sizes() const {
    refreshLook();
    return {sizes_.data(), kept()};
}

void ParticleEffect::onUpdate() {
    const float dt = useUnscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Runs before spawning, so new particles show up at age 0 at the origin and first move in the
    // next frame.
    advance(dt);

    // the pose is read here, not in play(), so an effect moved right after being switched on
    // emits where it was put
    if (playing_ || pendingEmit_ > 0) {
        const Vec3 origin = transform()->position();
        const Quat rotation = transform()->rotation();
        int n = pendingEmit_;
        pendingEmit_ = 0;
        if (burstPending_) {
            n += burstCount_;
            burstPending_ = false;
        }
        // Splits the frame at cycle ends, so a long frame can span several cycles. With duration
        // 1, cycleTime_ 0.75, rate 10 and dt 0.5, the first step of 0.25 owes 2.5: 2 go out and
        // 0.5 is carried. If looping, the burst is added and the other 0.25 makes 3 more; if not,
        // emission ends there.
        for (float left = dt; playing_ && left > 0;) {
            const float toEnd = duration_ - cycleTime_;
            const bool cycleEnds = left >= toEnd;
            const float step = cycleEnds ? toEnd : left;
            rateCarry_ += emissionRate_ * step;
            const auto whole = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(whole);
            n += whole;
            left -= step;
            cycleTime_ = cycleEnds ? 0.0f : cycleTime_ + step;
            if (cycleEnds) {
                if (looping_)
                    n += burstCount_;
                else
                    playing_ = false;
            }
        }
        spawn(n, origin, rotation);
    }

    // The two tree walks come last so that they run only once this effect itself has finished.
    if (deactivateWhenDone_ && played_ && !isAlive() && subtreeDone() && !underAnotherSwitcher()) {
        // Without this, an object activated again with playOnCreate off would switch itself
        // straight off at its next update.
        played_ = false;
        gameObject()->setActive(false);
    }
}

bool ParticleEffect::subtreeDone() const {
    // recursion over the children, no scratch list: this runs every frame of a waiting effect
    auto done = [](auto& self, const Transform* t) -> bool {
        for (const Transform* child : t->children()) {
            const GameObject* go = child->gameObject();
            if (!go->activeInHierarchy()) continue;
            for (const auto& c : go->components())
                if (auto* e = dynamic_cast<const ParticleEffect*>(c.get());
                    e && e->isActiveAndEnabled() && e->isAlive())
                    return false;
            if (!self(self, child)) return false;
        }
        return true;
    };
    return done(done, transform());
}

// Looks at every ancestor, not just the parent. A disabled effect, or one without
// deactivateWhenDone, does not hold this one back.
bool ParticleEffect::underAnotherSwitcher() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* e = dynamic_cast<const ParticleEffect*>(c.get());
                e && e->deactivateWhenDone_ && e->isActiveAndEnabled())
                return true;
    return false;
}

const std::vector<ParticleEffect*>& ParticleEffect::all() {
    return effects().items();
}

void ParticleEffect::onEnable() {
    effects().add(this, slot_);
    reserveParticles();
    // Clearing first drops particles left from before the object was switched off, since
    // onDisable() keeps them.
    if (playOnCreate_) {
        clear();
        play();
    }
}

void ParticleEffect::onDisable() {
    effects().remove(slot_);
}

} // namespace mk
