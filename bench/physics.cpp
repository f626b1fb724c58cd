// Physics cost through our components and PhysicsWorld, against plain Bullet calls on the
// same scene built by hand: a ray cast among 1,000 static boxes, and one simulation step of
// 200 falling bodies (sync of transforms, step, pose write-back and contact collection on
// our side; on Bullet's the step with the poses read out and the same landings found, as a
// program of its own would). Also allocations per cast and per step.
// Our casts walk Bullet's broadphase tree and meet each box crossed exactly; the yardstick
// does the same on plain Bullet, written as a program of its own would ("agreement": the
// share of rays it answers as we do). Bullet's general rayTest is timed too, for scale: it
// runs a convex cast on every box and rounds their edges by its collision margin.
#include <algorithm>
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

// The broadphase tree names the objects whose boxes the ray crosses; each box is met in its
// own frame by the slab test, and the nearest entry within reach wins, with its normal.
class ExactBoxRay : public btBroadphaseRayCallback {
public:
    ExactBoxRay(const btVector3& from, const btVector3& dir, btScalar length)
        : from_(from), dir_(dir), best_(length) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
        const btTransform& pose = o->getWorldTransform();
        const btVector3 at = (from_ - pose.getOrigin()) * pose.getBasis();
        const btVector3 along = dir_ * pose.getBasis();
        const btVector3 half = box->getHalfExtentsWithMargin();
        btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(along[i]) < 1e-12f) {
                if (std::fabs(at[i]) > half[i]) return true;
                continue;
            }
            btScalar t1 = (-half[i] - at[i]) / along[i], t2 = (half[i] - at[i]) / along[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > enter) {
                enter = t1;
                axis = i;
            }
            leave = std::min(leave, t2);
            if (enter > leave) return true;
        }
        if (axis < 0 || enter < 0 || enter > best_) return true;
        btVector3 n(0, 0, 0);
        n[axis] = along[axis] > 0 ? -1 : 1;
        best_ = enter;
        hit_ = o;
        normal_ = (pose.getBasis() * n).normalized();
        return true;
    }
    float distance() const { return hit_ ? best_ : -1.0f; }
    const btVector3& normal() const { return normal_; }

private:
    btVector3 from_, dir_;
    btScalar best_;
    const btCollisionObject* hit_ = nullptr;
    btVector3 normal_{0, 0, 0};
};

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
    // the tree as our world builds a stage: the boxes put in one after another, then rebuilt
    RawWorld raw;
    for (const Placed& p : boxes) raw.addStatic(p);
    raw.broadphase.optimize();

    constexpr float kReach = 200;
    auto exactCast = [&](const RayCase& c) {
        ExactBoxRay ray(bt(c.origin), bt(c.dir), kReach);
        raw.broadphase.rayTest(bt(c.origin), bt(c.origin + c.dir * kReach), ray);
        return ray.distance();
    };
    auto bulletCast = [&](const RayCase& c) {
        btCollisionWorld::ClosestRayResultCallback cb(bt(c.origin), bt(c.origin + c.dir * kReach));
        raw.world.rayTest(bt(c.origin), bt(c.origin + c.dir * kReach), cb);
        return cb.hasHit() ? cb.m_closestHitFraction * kReach : -1.0f;
    };
    mk::RaycastHit hit;
    auto ourCast = [&](const RayCase& c) {
        return physics.raycast(c.origin, c.dir, hit, kReach) ? hit.distance : -1.0f;
    };
    int hits = 0, agree = 0;
    for (const RayCase& c : cases) {
        const float mine = ourCast(c);
        hits += mine >= 0;
        agree += std::fabs(mine - exactCast(c)) < 1e-4f;
    }

    std::size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ourCast(cases[next++ % cases.size()]));

    // rounds taken in turn, so a slower stretch of a shared machine falls on both sides
    const int rounds = 40;
    double ours = 0, exact = 0, bullet = 0;
    long allocs = 0;
    auto all = [&](auto cast) {
        return secondsFor(1, [&] {
            for (const RayCase& c : cases) benchmark::DoNotOptimize(cast(c));
        });
    };
    for (int r = 0; r < rounds; ++r) {
        mk::test::AllocationCounter::start();
        ours += all(ourCast);
        allocs += mk::test::AllocationCounter::stop();
        exact += all(exactCast);
        if (r % 4 == 0) bullet += all(bulletCast);
    }
    const double casts = rounds * kRays;
    state.counters["ours_ns"] = ours / casts * 1e9;
    state.counters["bullet_ns"] = exact / casts * 1e9;
    state.counters["bullet_raytest_ns"] = bullet / (casts / 4) * 1e9;
    state.counters["ratio_to_bullet"] = ours / exact;
    state.counters["allocs_per_cast"] = static_cast<double>(allocs) / casts;
    state.counters["hit_fraction"] = static_cast<double>(hits) / kRays;
    state.counters["agreement"] = static_cast<double>(agree) / kRays;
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

// What a program of its own on Bullet does around each step to draw its bodies and hear of
// their landings, as our facade does: velocities kept before the step for the speed of
// impact, poses read out after it, and the pairs touching now against those of the step
// before; a pair that began within the touching slop becomes an event with its point,
// normal and speed.
class RawContacts {
public:
    struct Began {
        const btCollisionObject *a, *b;
        btVector3 point, normal, relativeVelocity;
    };
    RawContacts() {
        for (auto* v : {&before_, &touching_, &next_}) v->reserve(1024);
        fresh_.reserve(1024);
        began_.reserve(256);
    }
    void collect(btCollisionDispatcher& d, const std::vector<btVector3>& linear,
                 const std::vector<btVector3>& angular) {
        touching_.clear();
        fresh_.clear();
        began_.clear();
        for (int i = 0; i < d.getNumManifolds(); ++i) {
            const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const Pair pair = ordered(m->getBody0(), m->getBody1());
            touching_.push_back(pair);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                if (p.getDistance() > kSlop) continue;
                const btVector3 at = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
                const bool swap = pair.a != m->getBody0();
                const btVector3 n = swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
                fresh_.push_back(
                    {pair, at, n,
                     speedAt(pair.b, at, linear, angular) - speedAt(pair.a, at, linear, angular)});
                break;
            }
        }
        std::sort(touching_.begin(), touching_.end());
        touching_.erase(std::unique(touching_.begin(), touching_.end()), touching_.end());
        std::sort(fresh_.begin(), fresh_.end(),
                  [](const Fresh& x, const Fresh& y) { return x.pair < y.pair; });
        next_.clear();
        std::set_intersection(before_.begin(), before_.end(), touching_.begin(), touching_.end(),
                              std::back_inserter(next_));
        for (const Fresh& f : fresh_) {
            if (std::binary_search(before_.begin(), before_.end(), f.pair)) continue;
            next_.push_back(f.pair);
            began_.push_back({f.pair.a, f.pair.b, f.point, f.normal, f.velocity});
        }
        std::sort(next_.begin(), next_.end());
        before_.swap(next_);
    }
    const std::vector<Began>& began() const { return began_; }

private:
    static constexpr btScalar kSlop = 0.01f;
    struct Pair {
        const btCollisionObject *a, *b;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    struct Fresh {
        Pair pair;
        btVector3 point, normal, velocity;
    };
    static Pair ordered(const btCollisionObject* a, const btCollisionObject* b) {
        return a < b ? Pair{a, b} : Pair{b, a};
    }
    static btVector3 speedAt(const btCollisionObject* o, const btVector3& at,
                             const std::vector<btVector3>& linear, const std::vector<btVector3>& angular) {
        const btRigidBody* rb = btRigidBody::upcast(o);
        if (!rb || rb->isStaticOrKinematicObject()) return btVector3(0, 0, 0);
        const auto i = static_cast<std::size_t>(o->getUserIndex());
        return linear[i] + angular[i].cross(at - rb->getCenterOfMassPosition());
    }
    std::vector<Pair> before_, touching_, next_;
    std::vector<Fresh> fresh_;
    std::vector<Began> began_;
};

struct RawStepScene {
    RawWorld raw;
    std::vector<btRigidBody*> bodies;
    std::vector<btVector3> linear, angular;
    std::vector<Placed> poses;
    RawContacts contacts;
    long begun = 0; // contacts that began, over the fall
    RawStepScene() {
        raw.addStatic({{0, -0.5f, 0}, Quat::identity(), {40, 1, 40}});
        for (const Placed& p : fallingBodies()) {
            raw.addBody(p);
            auto* rb = btRigidBody::upcast(raw.objects.back().get());
            rb->setUserIndex(static_cast<int>(bodies.size()));
            bodies.push_back(rb);
            poses.push_back(p);
        }
        linear.resize(bodies.size());
        angular.resize(bodies.size());
    }
    void step() {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            linear[i] = bodies[i]->getLinearVelocity();
            angular[i] = bodies[i]->getAngularVelocity();
        }
        raw.world.stepSimulation(kStep, 0, kStep);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const btTransform& t = bodies[i]->getWorldTransform();
            const btQuaternion q = t.getRotation();
            poses[i].position = Vec3{t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()};
            poses[i].rotation = Quat{q.x(), q.y(), q.z(), q.w()};
        }
        contacts.collect(raw.dispatcher, linear, angular);
        begun += static_cast<long>(contacts.began().size());
        benchmark::DoNotOptimize(poses.data());
    }
};

// Seconds for a whole fall of a fresh scene, and the allocations of its second half.
long landingsSeen = 0; // contacts the yardstick found beginning, over all its falls

template <class Scene, class Make> double timeFall(Make make, double& allocsPerStep) {
    auto scene = make();
    double total = 0;
    long allocs = 0;
    for (int i = 0; i < kStepsPerScene; ++i) {
        mk::test::AllocationCounter::start();
        long before = mk::test::AllocationCounter::count();
        total += secondsFor(1, [&] { scene->step(); });
        if (i >= kStepsPerScene / 2) allocs += mk::test::AllocationCounter::count() - before;
    }
    allocsPerStep = static_cast<double>(allocs) / (kStepsPerScene - kStepsPerScene / 2);
    if constexpr (requires { scene->begun; }) landingsSeen += scene->begun;
    return total;
}

void BM_Step200Bodies(benchmark::State& state) {
    const auto dir = benchDir("marksman-bench-physics-step");
    auto makeOurs = [&] { return std::make_unique<OurStepScene>(dir); };
    auto makeRaw = [] { return std::make_unique<RawStepScene>(); };

    std::unique_ptr<OurStepScene> scene;
    int done = kStepsPerScene;
    for (auto _ : state) {
        if (done == kStepsPerScene) {
            state.PauseTiming();
            scene.reset();
            scene = makeOurs();
            done = 0;
            state.ResumeTiming();
        }
        scene->step();
        ++done;
    }
    scene.reset();

    const int rounds = 3;
    double ours = 0, bullet = 0, oursAllocs = 0, bulletAllocs = 0;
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
    state.counters["bullet_contacts_begun_per_fall"] = static_cast<double>(landingsSeen) / rounds;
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
