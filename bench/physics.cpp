// Physics cost through our components and PhysicsWorld, against plain Bullet calls on the
// same scene built by hand: a ray cast among 1,000 static boxes, and one simulation step of
// 200 falling bodies (sync of transforms, step, pose write-back and contact collection on
// our side; stepSimulation alone on Bullet's). Also heap allocations per cast and per step.
// Our casts meet the outlines exactly; Bullet's are timed both in its default mode (which
// reports some false hits on boxes) and in its GJK mode (which misses near box edges, where
// its collision margin rounds them); "agreement" is the share of rays answered alike.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Program.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/AllocationCounter.h"

namespace {

using mk::Quat;
using mk::Vec3;

constexpr int kStaticBoxes = 1000;
constexpr int kRays = 512;
constexpr int kBodies = 200;
constexpr int kStepsPerScene = 150; // three seconds: the bodies fall, pile up and settle
constexpr float kStep = 0.02f;

// A small fixed generator so both sides get the very same scene.
struct Lcg {
    std::uint32_t s = 12345;
    float next() {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The top 24 bits
        // divided by 2^24 fit a float exactly, so the result stays in [0, 1) and is not rounded up
        // to 1.
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

struct Placed {
    Vec3 position;
    Quat rotation;
    Vec3 size;
};

// The generator is seeded afresh on each call and the braces fix the order of the draws from left
// to right, so repeated calls give the same boxes. Adding or reordering a draw changes the boxes
// that follow.
std::vector<Placed> staticBoxes() {
    Lcg r;
    std::vector<Placed> out;
    for (int i = 0; i < kStaticBoxes; ++i)
        out.push_back({{r.range(-50, 50), r.range(0, 20), r.range(-50, 50)},
                       Quat::euler(0, r.range(0, 360), 0),
                       {r.range(0.5f, 2), r.range(0.5f, 2), r.range(0.5f, 2)}});
    return out;
}

struct RayCase {
    Vec3 origin, dir;
};

// Origins lie on the plane z = -70, outside the boxes, whose centres start at z = -50. A target is
// at most 110, 20 and 120 away along the axes, about 164 in length, so the casts' reach of 200
// goes past it. The direction must stay of unit length, because hit distances are worked out from
// it.
std::vector<RayCase> rays() {
    Lcg r{777};
    std::vector<RayCase> out;
    for (int i = 0; i < kRays; ++i) {
        Vec3 from{r.range(-60, 60), r.range(0, 20), -70};
        Vec3 to{r.range(-50, 50), r.range(0, 20), r.range(-50, 50)};
        out.push_back({from, (to - from).normalized()});
    }
    return out;
}

std::vector<Placed> fallingBodies() {
    Lcg r{99};
    std::vector<Placed> out;
    for (int i = 0; i < kBodies; ++i) {
        // Ten by ten bodies to a layer, two layers for 200. Body 137 gets x = 7, z = 3, y = 1,
        // which puts it at about (2.4, 2.5, -2.4) before the jitter of up to 0.1 in x and z.
        const int x = i % 10, z = (i / 10) % 10, y = i / 100;
        out.push_back(
            {{static_cast<float>(x) * 1.2f - 6 + r.range(-0.1f, 0.1f), 1.0f + static_cast<float>(y) * 1.5f,
              static_cast<float>(z) * 1.2f - 6 + r.range(-0.1f, 0.1f)},
             Quat::euler(r.range(0, 30), r.range(0, 360), 0),
             {0.8f, 0.8f, 0.8f}});
    }
    return out;
}

btVector3 bt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
btTransform bt(Vec3 p, Quat q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), bt(p));
}

// Returns the total for the rounds, not the time of one; callers divide.
template <class Fn> double secondsFor(int rounds, Fn&& fn) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Clears what an earlier run left, so stored state cannot carry over into this one. The directory
// is removed here, not created.
std::filesystem::path benchDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir;
}

// ---------------------------------------------------------------- plain Bullet scenes

// What a hand-written Bullet program would hold: a world and the objects in it.
struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    RawWorld() { world.setGravity(btVector3(0, -9.81f, 0)); }
    // Bullet does not own what is added to it. The objects are taken out here, before the vectors
    // free them, or the world's own destructor would walk dangling pointers.
    ~RawWorld() {
        for (auto& o : objects) {
            if (auto* rb = btRigidBody::upcast(o.get()))
                world.removeRigidBody(rb);
            else
                world.removeCollisionObject(o.get());
        }
    }
    void addStatic(const Placed& p) {
        // btBoxShape takes half extents: a floor of size 40 x 1 x 40 becomes 20, 0.5, 20.
        shapes.push_back(std::make_unique<btBoxShape>(bt(p.size * 0.5f)));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(bt(p.position, p.rotation));
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }
    void addBody(const Placed& p) {
        shapes.push_back(std::make_unique<btBoxShape>(bt(p.size * 0.5f)));
        btVector3 inertia;
        shapes.back()->calculateLocalInertia(1, inertia);
        // With no motion state the body keeps its pose itself, so the start pose is set through
        // the construction info below. The mass here must match the one given to
        // calculateLocalInertia.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform = bt(p.position, p.rotation);
        auto rb = std::make_unique<btRigidBody>(info);
        // the settings our bodies run with, so only the facade differs
        rb->setSleepingThresholds(0.1f, 0.1f);
        // Bullet scales velocity by (1 - damping)^dt, so this value is chosen to make one step
        // divide the angular velocity by 1 + 0.02 * 0.05 = 1.001. That gives a damping of about
        // 0.0488; linear damping is zero.
        rb->setDamping(0, 1.0f - std::pow(1.0f + kStep * 0.05f, -1.0f / kStep));
        world.addRigidBody(rb.get());
        objects.push_back(std::move(rb));
    }
};

// ---------------------------------------------------------------- ray casts

void BM_Raycast1000Static(benchmark::State& state) {
    const auto boxes = staticBoxes();
    const auto cases = rays();
    mk::Program program({benchDir("marksman-bench-physics-ray"), 1});
    for (const Placed& p : boxes) {
        mk::GameObject* go = program.world().create("box");
        go->transform()->setPositionAndRotation(p.position, p.rotation);
        go->addComponent<mk::BoxCollider>()->setSize(p.size);
    }
    mk::PhysicsWorld& physics = mk::PhysicsWorld::current();
    RawWorld raw;
    for (const Placed& p : boxes) raw.addStatic(p);
    raw.world.updateAabbs();

    // Gives the hit distance, or -1 for a miss. The segment is 200 long, so a hit fraction of 0.35
    // means a distance of 70. The callback is made anew for each cast because it keeps the closest
    // hit found so far.
    auto bulletCast = [&](const RayCase& c, bool gjk) {
        btCollisionWorld::ClosestRayResultCallback cb(bt(c.origin), bt(c.origin + c.dir * 200));
        if (gjk) cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        raw.world.rayTest(bt(c.origin), bt(c.origin + c.dir * 200), cb);
        return cb.hasHit() ? cb.m_closestHitFraction * 200 : -1.0f;
    };
    int hits = 0, agreeDefault = 0, agreeGjk = 0;
    // Both sides report a miss as -1, so two misses differ by 0 and agree, while a hit against a
    // miss differs by at least 1 and does not. This untimed pass also gets the work of a first
    // query out of the way before the measurements.
    for (const RayCase& c : cases) {
        mk::RaycastHit ours;
        const float mine = physics.raycast(c.origin, c.dir, ours, 200) ? ours.distance : -1.0f;
        hits += mine >= 0;
        agreeDefault += std::fabs(mine - bulletCast(c, false)) < 0.05f;
        agreeGjk += std::fabs(mine - bulletCast(c, true)) < 0.05f;
    }

    std::size_t next = 0;
    mk::RaycastHit hit;
    for (auto _ : state) {
        const RayCase& c = cases[next++ % cases.size()];
        benchmark::DoNotOptimize(physics.raycast(c.origin, c.dir, hit, 200));
    }

    const int rounds = 20;
    mk::test::AllocationCounter::start();
    long before = mk::test::AllocationCounter::count();
    double ours = secondsFor(rounds, [&] {
        for (const RayCase& c : cases) benchmark::DoNotOptimize(physics.raycast(c.origin, c.dir, hit, 200));
    });
    // Read before Bullet's rounds start, so their allocations stay out of our figure. The
    // difference covers 20 * 512 = 10,240 casts.
    double allocs = static_cast<double>(mk::test::AllocationCounter::count() - before) / (rounds * kRays);
    double bullet = secondsFor(rounds, [&] {
        for (const RayCase& c : cases) benchmark::DoNotOptimize(bulletCast(c, false));
    });
    double bulletGjk = secondsFor(rounds, [&] {
        for (const RayCase& c : cases) benchmark::DoNotOptimize(bulletCast(c, true));
    });
    // Times are totals in seconds: 0.01024 s over 10,240 casts is reported as 1000 ns.
    const double casts = rounds * kRays;
    state.counters["ours_ns"] = ours / casts * 1e9;
    state.counters["bullet_ns"] = bullet / casts * 1e9;
    state.counters["bullet_gjk_ns"] = bulletGjk / casts * 1e9;
    state.counters["ratio_to_bullet"] = ours / bullet;
    state.counters["ratio_to_bullet_gjk"] = ours / bulletGjk;
    state.counters["allocs_per_cast"] = allocs;
    state.counters["hit_fraction"] = static_cast<double>(hits) / kRays;
    state.counters["agreement"] = static_cast<double>(agreeDefault) / kRays;
    state.counters["agreement_gjk"] = static_cast<double>(agreeGjk) / kRays;
}
BENCHMARK(BM_Raycast1000Static)->Unit(benchmark::kNanosecond);

// ---------------------------------------------------------------- one step

struct OurStepScene {
    mk::Program program;
    // Must stay declared after program: members are initialised in declaration order, and the
    // current physics world is asked for once the Program has been built.
    mk::PhysicsWorld& physics;
    explicit OurStepScene(const std::filesystem::path& dir)
        : program({dir, 1}), physics(mk::PhysicsWorld::current()) {
        mk::GameObject* floor = program.world().create("floor");
        // Half the floor's height below zero, so its top face lies at y = 0, as in the plain
        // Bullet scene.
        floor->transform()->setPosition({0, -0.5f, 0});
        floor->addComponent<mk::BoxCollider>()->setSize({40, 1, 40});
        for (const Placed& p : fallingBodies()) {
            mk::GameObject* go = program.world().create("body");
            go->transform()->setPositionAndRotation(p.position, p.rotation);
            go->addComponent<mk::BoxCollider>()->setSize(p.size);
            go->addComponent<mk::Rigidbody>();
        }
        // Done while building the scene, which is not timed, so the first measured step does not
        // carry this initial pass.
        physics.syncTransforms();
    }
    void step() {
        physics.fixedStep(kStep);
        physics.afterFixedStep();
    }
};

struct RawStepScene {
    RawWorld raw;
    RawStepScene() {
        raw.addStatic({{0, -0.5f, 0}, Quat::identity(), {40, 1, 40}});
        for (const Placed& p : fallingBodies()) raw.addBody(p);
    }
    // Zero substeps makes Bullet advance by exactly one step of the given length. With substeps it
    // would accumulate time, and rounding could give a call no step or two.
    void step() { raw.world.stepSimulation(kStep, 0, kStep); }
};

// Seconds for a whole fall of a fresh scene, and the allocations of its second half.
template <class Scene, class Make> double timeFall(Make make, double& allocsPerStep) {
    auto scene = make();
    double total = 0;
    long allocs = 0;
    for (int i = 0; i < kStepsPerScene; ++i) {
        mk::test::AllocationCounter::start();
        long before = mk::test::AllocationCounter::count();
        total += secondsFor(1, [&] { scene->step(); });
        // Steps 0 to 74 are left out, as buffers may still be growing then; steps 75 to 149 are
        // counted and divided by 75.
        if (i >= kStepsPerScene / 2) allocs += mk::test::AllocationCounter::count() - before;
    }
    allocsPerStep = static_cast<double>(allocs) / (kStepsPerScene - kStepsPerScene / 2);
    return total;
}

void BM_Step200Bodies(benchmark::State& state) {
    const auto dir = benchDir("marksman-bench-physics-step");
    auto makeOurs = [&] { return std::make_unique<OurStepScene>(dir); };
    auto makeRaw = [] { return std::make_unique<RawStepScene>(); };

    std::unique_ptr<OurStepScene> scene;
    // Starts at the limit so the first iteration builds a scene.
    int done = kStepsPerScene;
    for (auto _ : state) {
        if (done == kStepsPerScene) {
            state.PauseTiming();
            // The old scene must go first: plain assignment would build the new one while the old
            // still lives, leaving two Programs at once on the same directory.
            scene.reset();
            scene = makeOurs();
            done = 0;
            state.ResumeTiming();
        }
        scene->step();
        ++done;
    }
    // Frees the last Program before timeFall builds its own on that directory.
    scene.reset();

    const int rounds = 3;
    double ours = 0, bullet = 0, oursAllocs = 0, bulletAllocs = 0;
    // The sides take turns, so a slow spell of the machine is likelier to touch both. Times add up
    // over the rounds, but each call overwrites the allocation figure, so the last round's is
    // reported.
    for (int r = 0; r < rounds; ++r) {
        ours += timeFall<OurStepScene>(makeOurs, oursAllocs);
        bullet += timeFall<RawStepScene>(makeRaw, bulletAllocs);
    }
    const double steps = rounds * kStepsPerScene;
    state.counters["ours_us"] = ours / steps * 1e6;
    state.counters["bullet_us"] = bullet / steps * 1e6;
    state.counters["ratio_to_bullet"] = ours / bullet;
    state.counters["allocs_per_step"] = oursAllocs;
    state.counters["bullet_allocs_per_step"] = bulletAllocs;
}
BENCHMARK(BM_Step200Bodies)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- following transforms

// What the first query of a frame (and every step) pays to notice moved static colliders.
void BM_SyncTransforms1000Static(benchmark::State& state) {
    mk::Program program({benchDir("marksman-bench-physics-sync"), 1});
    for (const Placed& p : staticBoxes()) {
        mk::GameObject* go = program.world().create("box");
        go->transform()->setPositionAndRotation(p.position, p.rotation);
        go->addComponent<mk::BoxCollider>()->setSize(p.size);
    }
    mk::PhysicsWorld& physics = mk::PhysicsWorld::current();
    // Takes the first pass over the new boxes out of the timing. Nothing moves afterwards, so the
    // loop measures a sync that finds 1,000 colliders where they were.
    physics.syncTransforms();
    for (auto _ : state) physics.syncTransforms();
}
BENCHMARK(BM_SyncTransforms1000Static)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
