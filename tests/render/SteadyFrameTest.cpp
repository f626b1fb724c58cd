/*
 * Runs a small scene with a camera, a box, looping rain and a flying trail until its buffers have
 * grown, then counts allocations over 240 further frames and expects none.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "support/AllocationCounter.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

TEST(SteadyFrames, EffectsAndTrailsAllocateNothingOnceWarm) {
    test::TestProgram program;
    World& world = program.world();
    world.create("cam")->addComponent<Camera>();
    world.create("crate")->addComponent<MeshRenderer>()->setMesh(Mesh::box());
    auto* rain = world.create("rain")->addComponent<ParticleEffect>();
    rain->setLooping(true);
    rain->setEmissionRate(120);
    rain->setBurstCount(10);
    // Cycles of 0.3 s with a 0.7 s lifetime overlap, so particles from several bursts are out at
    // once and the arrays reach their full size only after a while.
    rain->setDuration(0.3f);
    rain->setStartLifetime(0.7f);
    rain->setGravityModifier(0.5f);
    auto* trail = world.create("bullet")->addComponent<TrailRenderer>();
    trail->setTime(0.5f);
    auto fly = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            trail->transform()->translate({0.3f, 0, 0}, true);
            program->frame(1.0f / 60.0f);
        }
    };
    // 120 frames are 2 s, longer than both the 0.7 s particle lifetime and the 0.5 s trail.
    fly(120); // warm: the ring and the particle arrays are full-sized by now
    test::AllocationCounter::start();
    fly(240);
    EXPECT_EQ(test::AllocationCounter::stop(), 0);
    // Both must still have content, or the zero above would prove nothing.
    EXPECT_GT(rain->particleCount(), 0u);
    EXPECT_GT(trail->pointCount(), 0u);
}

} // namespace
