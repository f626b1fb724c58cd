#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "platform/core/Random.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Particles : ::testing::Test {
    test::TestProgram program;
    World& world() { return program.world(); }
    // A one-shot burst, the way impact and pop effects are set up.
    ParticleEffect* burst(const std::string& name, int count, float lifetime, Transform* parent = nullptr) {
        // The component exists before its settings are made. That works because the burst is
        // released by the first frame, not by addComponent().
        auto* fx = world().create(name, parent)->addComponent<ParticleEffect>();
        fx->setLooping(false);
        // Shorter than the lifetimes used below, so the cycle ends while the particles are still
        // out.
        fx->setDuration(0.1f);
        // With no steady rate the burst is the one automatic source, which makes the particle
        // counts exact.
        fx->setEmissionRate(0);
        fx->setBurstCount(count);
        fx->setStartLifetime(lifetime);
        return fx;
    }
    void run(float seconds) { program->runFor(seconds, kDt); }
};

TEST_F(Particles, BurstDiesAfterItsLifetimeAndTheEffectSwitchesItselfOff) {
    ParticleEffect* fx = burst("hit", 12, 0.5f);
    GameObject* go = fx->gameObject();
    program->frame(kDt);
    EXPECT_EQ(fx->particleCount(), 12u);
    EXPECT_TRUE(fx->isAlive());
    // One frame plus 0.4 s is about 0.42 s, short of the 0.5 s lifetime. The 0.15 s further down
    // brings it to about 0.57 s, past it.
    run(0.4f);
    EXPECT_EQ(fx->particleCount(), 12u);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(fx->isPlaying()); // the cycle is over, the particles are not
    run(0.15f);
    EXPECT_EQ(fx->particleCount(), 0u);
    EXPECT_FALSE(fx->isAlive());
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(ParticleEffect::all().empty());
}

TEST_F(Particles, ActivatingAgainReplaysWhereTheEffectIsPut) {
    ParticleEffect* fx = burst("hit", 8, 0.3f);
    GameObject* go = fx->gameObject();
    run(0.5f);
    ASSERT_FALSE(go->activeSelf());

    // a pool hands the effect out: switch it on, then move it to the hit
    go->setActive(true);
    // Switching on must not release the burst by itself. The particles have to be born in the next
    // frame, or they would start at the old place.
    go->transform()->setPosition({5, 0, 0});
    program->frame(kDt);
    ASSERT_EQ(fx->particleCount(), 8u);
    for (Vec3 p : fx->positions()) EXPECT_LT(Vec3::distance(p, {5, 0, 0}), 0.01f);
    run(0.2f);
    // About 0.22 s after birth the particles are still within their 0.3 s, and must have moved
    // well away from the start point.
    for (Vec3 p : fx->positions()) EXPECT_GT(Vec3::distance(p, {5, 0, 0}), 0.5f);
    run(0.2f);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(Particles, LoopingEffectKeepsEmittingAndNeverSwitchesOff) {
    auto* fx = world().create("rain")->addComponent<ParticleEffect>();
    fx->setLooping(true);
    fx->setDuration(0.5f);
    fx->setEmissionRate(40);
    fx->setBurstCount(3);
    fx->setStartLifetime(0.25f);
    for (int i = 0; i < 5; ++i) {
        // Each run of 0.6 s is longer than the 0.5 s cycle, so every check comes after at least
        // one more cycle has ended.
        run(0.6f);
        EXPECT_TRUE(fx->gameObject()->activeSelf());
        EXPECT_TRUE(fx->isPlaying());
        EXPECT_GT(fx->particleCount(), 0u);
    }
}

TEST_F(Particles, StopLetsParticlesLiveOut) {
    auto* fx = world().create("smoke")->addComponent<ParticleEffect>();
    fx->setLooping(true);
    fx->setEmissionRate(60);
    fx->setStartLifetime(1.0f);
    // A rate of 60 for half a second gives about 30 particles, none of which has reached its 1.0 s
    // lifetime yet.
    run(0.5f);
    fx->stop();
    std::size_t before = fx->particleCount();
    ASSERT_GT(before, 20u);
    EXPECT_FALSE(fx->isPlaying());
    // Thirty frames are another 0.5 s. The count may fall as the oldest particles expire but must
    // not rise, since stop() ends emission without removing what is out.
    for (int i = 0; i < 30; ++i) {
        program->frame(kDt);
        EXPECT_LE(fx->particleCount(), before);
        before = fx->particleCount();
    }
    EXPECT_GT(fx->particleCount(), 0u);
    EXPECT_TRUE(fx->isAlive());
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    run(0.6f);
    // stopped and empty: even a looping effect is finished now
    EXPECT_EQ(fx->particleCount(), 0u);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
}

TEST_F(Particles, RateEmitsItsCountOverOneCycle) {
    auto* fx = world().create("sparks")->addComponent<ParticleEffect>();
    fx->setDuration(1.0f);
    fx->setEmissionRate(30);
    fx->setStartLifetime(5.0f);
    fx->setBurstCount(4);
    run(1.5f);
    // 30 per second over one 1.0 s cycle plus the burst of 4 makes 34. The 5 s lifetime keeps them
    // all countable, and the tolerance of one allows for rounding at the end of the cycle.
    EXPECT_NEAR(static_cast<double>(fx->particleCount()), 34.0, 1.0);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->isAlive());
}

TEST_F(Particles, ParticlesLeaveAlongTheObjectsUpAndFallWithGravity) {
    auto* fx = burst("jet", 5, 2.0f);
    fx->setSpreadAngle(0);
    fx->setStartSpeed(4);
    fx->setGravityModifier(1);
    // Turns the object's up onto the world x axis, so the launch speed shows in x alone and
    // gravity in y alone.
    fx->transform()->setRotation(Quat::fromToRotation(Vec3::up(), Vec3::right()));
    program->frame(kDt);
    run(0.5f);
    for (std::size_t i = 0; i < fx->particleCount(); ++i) {
        // The expected values use the particle's own age, not the time run. At t = 0.5 the fall is
        // about 0.5 * 9.81 * 0.25 = 1.2 units, which is beyond the 0.9 checked below.
        const float t = fx->ages()[i];
        EXPECT_NEAR(fx->velocities()[i].x, 4.0f, 1e-4f);
        EXPECT_NEAR(fx->velocities()[i].y, -9.81f * t, 0.05f);
        EXPECT_NEAR(fx->positions()[i].x, 4.0f * t, 0.05f);
        EXPECT_LT(fx->positions()[i].y, -0.9f);
    }
}

TEST_F(Particles, StartColourIsTakenByNewParticlesAndFades) {
    ParticleEffect* fx = burst("balloon pop", 4, 1.0f);
    fx->setStartColor(Color::red());
    program->frame(kDt);
    // Changed between two frames, so the four particles already out must stay red and only the two
    // emitted next are blue.
    fx->setStartColor(Color::blue());
    fx->emit(2);
    program->frame(kDt);
    int red = 0, blue = 0;
    for (Color c : fx->colors()) {
        if (c.r == 1 && c.b == 0) ++red;
        if (c.b == 1 && c.r == 0) ++blue;
    }
    EXPECT_EQ(red, 4);
    EXPECT_EQ(blue, 2);
    run(0.5f);
    // Alpha falls in step with age: about half of the 1.0 s lifetime has passed, which leaves
    // about 0.5.
    for (Color c : fx->colors()) EXPECT_NEAR(c.a, 0.5f, 0.05f);
}

// The look is worked out when drawn; a rule of it changed between two draws is what the
// second one shows, with no frame between them.
TEST_F(Particles, ALookChangedShowsOnTheParticlesAlreadyOut) {
    ParticleEffect* fx = burst("dust", 3, 1.0f);
    program->frame(kDt);
    run(0.5f);
    for (Color c : fx->colors()) ASSERT_LT(c.a, 0.6f);
    for (float s : fx->sizes()) ASSERT_NEAR(s, fx->startSize(), 1e-5f);
    fx->setFadeOut(false);
    fx->setEndSizeScale(3);
    for (Color c : fx->colors()) EXPECT_EQ(c.a, 1.0f) << "no longer fading";
    for (float s : fx->sizes()) EXPECT_GT(s, 1.9f * fx->startSize()) << "growing";
}

TEST_F(Particles, NoMoreThanMaxParticles) {
    ParticleEffect* fx = burst("big", 500, 1.0f);
    // The limit cuts the burst itself: 40 of the 500 requested particles are born.
    fx->setMaxParticles(40);
    program->frame(kDt);
    EXPECT_EQ(fx->particleCount(), 40u);
}

TEST_F(Particles, PausedTimeFreezesScaledEffectsOnly) {
    ParticleEffect* scaled = burst("world", 3, 0.5f);
    ParticleEffect* unscaled = burst("interface", 3, 0.5f);
    unscaled->setUseUnscaledTime(true);
    program->frame(kDt);
    // Stopped only after the first frame, so both effects already have particles. The unscaled one
    // then ages a full second, past its 0.5 s, while the other does not age.
    Time::setTimeScale(0);
    run(1.0f);
    EXPECT_EQ(scaled->particleCount(), 3u);
    EXPECT_TRUE(scaled->gameObject()->activeSelf());
    EXPECT_FALSE(unscaled->gameObject()->activeSelf());
}

TEST_F(Particles, CompoundEffectWaitsForItsChildrenAndReplaysWhole) {
    ParticleEffect* root = burst("blast", 5, 0.2f);
    ParticleEffect* debris = burst("debris", 5, 0.6f, root->transform());
    GameObject* rootGo = root->gameObject();
    // 0.4 s is past the root's 0.2 s lifetime but short of the child's 0.6 s. The next 0.4 s takes
    // it past both.
    run(0.4f);
    EXPECT_EQ(root->particleCount(), 0u);
    EXPECT_TRUE(rootGo->activeSelf()); // the child still has particles out
    run(0.4f);
    EXPECT_FALSE(rootGo->activeSelf());
    EXPECT_TRUE(debris->gameObject()->activeSelf()); // the child leaves the switching to the root

    // The child's own switch stayed on, so turning the root on makes both active again and both
    // bursts replay.
    rootGo->setActive(true);
    program->frame(kDt);
    EXPECT_EQ(root->particleCount(), 5u);
    EXPECT_EQ(debris->particleCount(), 5u);
}

TEST_F(Particles, EffectThatIsNotSetToPlayWaitsForPlay) {
    ParticleEffect* fx = nullptr;
    {
        // Playing on creation has to be turned off before the component's creation step runs, so
        // the settings are made while the scope is open.
        World::ConstructionScope scope(world());
        fx = world().create("muzzle")->addComponent<ParticleEffect>();
        fx->setPlayOnCreate(false);
        fx->setBurstCount(6);
    }
    run(0.5f);
    EXPECT_TRUE(fx->gameObject()->activeSelf()); // never played, so never finished
    EXPECT_EQ(fx->particleCount(), 0u);
    fx->callByName("play");
    program->frame(kDt);
    // At least 6, not exactly 6, because the emission rate is left at its default and may add
    // particles in the same frame.
    EXPECT_GE(fx->particleCount(), 6u);
    fx->clear();
    EXPECT_EQ(fx->particleCount(), 0u);
}

} // namespace

// A drawing that keeps births on the GPU finds the new ones by serial and each particle's
// age from the clock, across the swaps that removal makes.
TEST_F(Particles, SerialsAndTheClockTellBirthsApartAcrossRemovals) {
    auto* fx = world().create("rain")->addComponent<ParticleEffect>();
    fx->setLooping(true);
    fx->setDuration(1);
    fx->setEmissionRate(30);
    fx->setStartLifetime(0.25f);
    fx->setMaxParticles(100);
    const std::uint32_t dropsAtStart = fx->drops();
    run(1.0f); // particles have died and been replaced: the slots are shuffled
    ASSERT_GT(fx->particleCount(), 0u);
    ASSERT_GT(fx->births(), fx->particleCount());
    std::vector<std::uint64_t> serials(fx->serials().begin(), fx->serials().end());
    std::sort(serials.begin(), serials.end());
    EXPECT_TRUE(std::adjacent_find(serials.begin(), serials.end()) == serials.end()) << "each serial once";
    EXPECT_LT(serials.back(), fx->births());
    const double before = fx->clock();
    program->frame(kDt);
    EXPECT_NEAR(fx->clock() - before, kDt, 1e-6);
    for (std::size_t i = 0; i < fx->particleCount(); ++i) {
        // born in serial order: a later serial is never older
        for (std::size_t j = 0; j < fx->particleCount(); ++j)
            if (fx->serials()[i] < fx->serials()[j]) {
                EXPECT_GE(fx->ages()[i], fx->ages()[j]);
            }
        EXPECT_NEAR(fx->positions()[i].y - fx->birthPositions()[i].y,
                    fx->birthVelocities()[i].y * fx->ages()[i], 1e-4f);
    }
    EXPECT_EQ(fx->drops(), dropsAtStart) << "dying of age is no drop";
    fx->clear();
    EXPECT_NE(fx->drops(), dropsAtStart);
    const std::uint32_t afterClear = fx->drops();
    fx->setMaxParticles(50);
    EXPECT_NE(fx->drops(), afterClear);
}

namespace {

// What the game can see of its effects, frame by frame: counts, life and switching off.
struct Seen {
    std::vector<std::size_t> counts;
    std::vector<bool> alive, active;
    std::uint64_t births = 0;
    float nextLook = 0; // where the look stream stands at the end
    bool operator==(const Seen&) const = default;
};

// The same effects, played the same way, drawn or not: a rain at its cap, a burst that
// switches itself off and is switched on again, and one whose lifetime changes and is cleared.
Seen play(bool drawn) {
    test::TestProgram program;
    ParticleEffect::setDrawn(drawn);
    World& w = program.world();
    auto* rain = w.create("rain")->addComponent<ParticleEffect>();
    rain->setLooping(true);
    rain->setEmissionRate(900);
    rain->setStartLifetime(0.7f);
    rain->setMaxParticles(300);
    auto* hit = w.create("hit")->addComponent<ParticleEffect>();
    hit->setDuration(0.1f);
    hit->setEmissionRate(0);
    hit->setBurstCount(12);
    hit->setStartLifetime(0.5f);
    auto* smoke = w.create("smoke")->addComponent<ParticleEffect>();
    smoke->setLooping(true);
    smoke->setEmissionRate(40);
    smoke->setStartLifetime(1.3f);
    Seen seen;
    for (int frame = 0; frame < 240; ++frame) {
        if (frame == 60) smoke->setStartLifetime(0.2f);
        if (frame == 100) smoke->clear();
        if (frame == 120) hit->gameObject()->setActive(true);
        if (frame == 150) rain->stop();
        program->frame(frame % 3 ? kDt : 1.0f / 24); // uneven frames: sums of unlike steps
        for (const ParticleEffect* fx : {rain, hit, smoke}) {
            seen.counts.push_back(fx->particleCount());
            seen.alive.push_back(fx->isAlive());
            seen.active.push_back(fx->gameObject()->activeSelf());
        }
    }
    seen.births = rain->births() + hit->births() + smoke->births();
    seen.nextLook = Random::look().range(0.0f, 1.0f);
    // what only drawing needs is not kept where nothing draws
    EXPECT_GT(smoke->particleCount(), 0u);
    EXPECT_EQ(smoke->positions().size(), drawn ? smoke->particleCount() : 0u);
    EXPECT_EQ(smoke->serials().size(), drawn ? smoke->particleCount() : 0u);
    return seen;
}

TEST(ParticlesNotDrawn, LiveAndEndFrameForFrameAsDrawnOnesDo) {
    const Seen drawn = play(true);
    const Seen headless = play(false);
    ASSERT_EQ(drawn.counts, headless.counts);
    EXPECT_EQ(drawn.alive, headless.alive);
    EXPECT_EQ(drawn.active, headless.active);
    EXPECT_EQ(drawn.births, headless.births);
    EXPECT_EQ(drawn.nextLook, headless.nextLook) << "the look stream moved otherwise";
    // the script reached what it is there for
    EXPECT_TRUE(std::find(drawn.active.begin(), drawn.active.end(), false) != drawn.active.end());
    EXPECT_TRUE(std::find(drawn.counts.begin(), drawn.counts.end(), 300u) != drawn.counts.end());
}

} // namespace
