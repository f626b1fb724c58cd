#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "support/TestProgram.h"

// Counts heap allocations while a test asks for it; the rest of the binary is unaffected.
// GCC sees the malloc behind our new and warns when it inlines the matching delete.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
bool gCounting = false;
long gAllocations = 0;
} // namespace

void* operator new(std::size_t n) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    fly(120); // warm: the ring and the particle arrays are full-sized by now
    gAllocations = 0;
    gCounting = true;
    fly(240);
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    EXPECT_GT(rain->particleCount(), 0u);
    EXPECT_GT(trail->pointCount(), 0u);
}

} // namespace
