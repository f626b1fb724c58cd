#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/render/ActiveList.h"

namespace mk {

/// A simple particle system the front end draws as camera-facing billboards. Particles fly
/// in world space from where they were born, under gravity; emission runs in cycles of
/// `duration` seconds: a burst at the start of each cycle, then `emissionRate` particles a
/// second through it. A frame only ages them: where each is, and its look, follow from its
/// age when something asks (the drawing), so where nothing draws nothing is moved.
///
/// A finished effect (played, no longer emitting, every particle gone) switches its own
/// object off when `deactivateWhenDone` is set; activating the object again replays it when
/// `playOnCreate` is set. Effects below another such effect leave the switching to the
/// topmost one, which waits until all of them are done.
///
/// Where nothing draws particles (headless, see setDrawn) an effect keeps only how many are
/// out and when they die, a group born together at a time: the same counts, the same end and
/// the same draws from the look stream, frame for frame, as where they are drawn.
class ParticleEffect : public Behaviour {
    MK_COMPONENT(ParticleEffect, Behaviour)
public:
    /// Seconds of one emission cycle (at least 0.01).
    float duration() const { return duration_; }
    void setDuration(float seconds);
    /// Starts a new cycle after each one instead of stopping.
    bool looping() const { return looping_; }
    void setLooping(bool on) { looping_ = on; }
    /// Colour of new particles; particles already out keep theirs.
    Color startColor() const { return startColor_; }
    void setStartColor(Color c) { startColor_ = c; }
    /// Billboard size of new particles in world units.
    float startSize() const { return startSize_; }
    void setStartSize(float size) { startSize_ = size < 0 ? 0 : size; }
    /// Speed of new particles in units per second.
    float startSpeed() const { return startSpeed_; }
    void setStartSpeed(float speed) { startSpeed_ = speed; }
    /// Seconds each new particle lives.
    float startLifetime() const { return startLifetime_; }
    void setStartLifetime(float seconds) { startLifetime_ = seconds < 0.001f ? 0.001f : seconds; }
    /// Particles a second through each cycle.
    float emissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond < 0 ? 0 : perSecond; }
    /// Particles emitted at once when each cycle starts.
    int burstCount() const { return burstCount_; }
    void setBurstCount(int count) { burstCount_ = count < 0 ? 0 : count; }
    /// Multiple of gravity (9.81 units/s² down) pulling on the particles; a change applies to
    /// the whole flight of those already out.
    float gravityModifier() const { return gravityModifier_; }
    void setGravityModifier(float g);
    /// Half angle in degrees of the cone new particles leave in, around the object's +Y;
    /// 180 sprays every way.
    float spreadAngle() const { return spreadAngle_; }
    void setSpreadAngle(float degrees);
    /// Particles fade to transparent over their life; a change applies to those already out.
    bool fadeOut() const { return fadeOut_; }
    void setFadeOut(bool on);
    /// Size at the end of life as a multiple of the start size; a change applies to those
    /// already out.
    float endSizeScale() const { return endSizeScale_; }
    void setEndSizeScale(float scale);
    /// Most particles alive at once; more are not emitted. Changing it drops live particles.
    int maxParticles() const { return maxParticles_; }
    void setMaxParticles(int count);
    /// Runs on unscaled time, so it keeps going while the game is paused.
    bool useUnscaledTime() const { return useUnscaledTime_; }
    void setUseUnscaledTime(bool on) { useUnscaledTime_ = on; }
    /// Plays each time the effect is switched on; read at that moment, so builders set it
    /// inside a World::ConstructionScope.
    bool playOnCreate() const { return playOnCreate_; }
    void setPlayOnCreate(bool on) { playOnCreate_ = on; }
    /// Switches the object off once the effect has finished (see the class note).
    bool deactivateWhenDone() const { return deactivateWhenDone_; }
    void setDeactivateWhenDone(bool on) { deactivateWhenDone_ = on; }

    /// Starts a new cycle from the beginning; emission happens in the frame updates, at the
    /// object's pose then. Particles already out stay.
    void play();
    /// Stops emitting; particles already out live out their lives.
    void stop();
    /// Removes every particle at once.
    void clear();
    /// Emits `count` particles at the next frame update, as part of no cycle.
    void emit(int count);
    /// Inside an emission cycle.
    bool isPlaying() const { return playing_; }
    /// Emitting, or some particle is still alive.
    bool isAlive() const { return playing_ || pendingEmit_ > 0 || count_ > 0; }

    std::size_t particleCount() const { return count_; }
    /// Live particles, all spans of particleCount() entries in the same order; empty where
    /// nothing draws (nothing is kept to show).
    std::span<const Vec3> positions() const;
    std::span<const Vec3> velocities() const;
    std::span<const Color> colors() const;
    std::span<const float> sizes() const;
    /// Seconds each particle has lived.
    std::span<const float> ages() const { return {ages_.data(), kept()}; }

    /// What each particle was born with, for a drawing that works out the flight itself.
    std::span<const Vec3> birthPositions() const { return {birthPositions_.data(), kept()}; }
    std::span<const Vec3> birthVelocities() const { return {birthVelocities_.data(), kept()}; }
    std::span<const Color> birthColors() const { return {birthColors_.data(), kept()}; }
    std::span<const float> birthSizes() const { return {birthSizes_.data(), kept()}; }
    std::span<const float> lifetimes() const { return {lifetimes_.data(), kept()}; }
    /// Each particle's place in the order of birth: the nth particle this effect made is n.
    std::span<const std::uint64_t> serials() const { return {serials_.data(), kept()}; }
    /// Particles made so far; the next one's serial.
    std::uint64_t births() const { return births_; }
    /// Moves on each time live particles go other than by age (cleared, capacity changed).
    std::uint32_t drops() const { return drops_; }
    /// Seconds the particles have been aged by in all; a particle's age is this less the
    /// clock at its birth.
    double clock() const { return clock_; }

    /// Every effect enabled on an active object; no order.
    static const std::vector<ParticleEffect*>& all();
    /// Whether anything draws particles in this program (on at its start). A headless front
    /// end turns it off before the first scene; effects already made keep their way.
    static void setDrawn(bool on);
    static bool drawn();

    void onEnable() override;
    void prepare() override { reserveParticles(); }
    void onUpdate() override;
    void onDisable() override;

private:
    // Particles born in one frame of one effect: they age alike and die together.
    struct Cohort {
        float age;
        float lifetime;
        std::size_t count;
    };

    std::size_t kept() const { return drawn_ ? count_ : 0; }
    void reserveParticles();
    void advance(float dt);
    void advanceCohorts(float dt);
    void spawn(int n, Vec3 origin, Quat rotation);
    void removeAt(std::size_t i);
    void refreshLook() const;
    bool subtreeDone() const;
    bool underAnotherSwitcher() const;

    float duration_ = 1.0f;
    bool looping_ = false;
    Color startColor_ = Color::white();
    float startSize_ = 0.25f;
    float startSpeed_ = 3.0f;
    float startLifetime_ = 1.0f;
    float emissionRate_ = 10.0f;
    int burstCount_ = 0;
    float gravityModifier_ = 0.0f;
    float spreadAngle_ = 25.0f;
    bool fadeOut_ = true;
    float endSizeScale_ = 1.0f;
    int maxParticles_ = 200;
    bool useUnscaledTime_ = false;
    bool playOnCreate_ = true;
    bool deactivateWhenDone_ = true;

    bool playing_ = false;
    bool played_ = false;       // played since it was last switched off
    bool burstPending_ = false; // the current cycle's burst has not gone out yet
    int pendingEmit_ = 0;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    std::size_t count_ = 0;
    std::size_t capacity_ = 0; // particles room was made for
    bool reserved_ = false;
    bool drawn_ = true;           // read from drawn() when room is first made
    std::vector<Cohort> cohorts_; // where nothing draws, instead of the particles
    std::vector<Vec3> birthPositions_;
    std::vector<Vec3> birthVelocities_;
    // from the ages, when drawn
    mutable std::vector<Vec3> positions_;
    mutable std::vector<Vec3> velocities_;
    mutable std::vector<Color> colors_;
    std::vector<Color> birthColors_;
    mutable std::vector<float> sizes_;
    mutable bool lookStale_ = false;
    std::vector<float> birthSizes_;
    std::vector<float> ages_;
    std::vector<float> lifetimes_;
    std::vector<std::uint64_t> serials_;
    std::uint64_t births_ = 0;
    std::uint32_t drops_ = 0;
    double clock_ = 0;
    ActiveList<ParticleEffect>::Slot slot_;
};

} // namespace mk
