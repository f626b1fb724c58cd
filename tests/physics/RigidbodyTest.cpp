/*
 * Drives rigid bodies through the fixture's world and checks their motion, pushes, sleep, copies
 * and scene changes, often against numbers worked out by hand. The arithmetic rests on a step of
 * 0.02 s, so 25 steps are half a second. A test typically gives an object a collider and a body,
 * sets the body up, advances with steps, then reads the pose from the transform and the speeds
 * from the body. The order of push, read and step matters: Impulse and VelocityChange show in the
 * velocity at once, while Force and Acceleration wait for the next step. Objects passed to destroy
 * are likewise checked after a step.
 */
#include <cmath>
#include <vector>

#include "physics/PhysicsFixture.h"
#include "platform/physics/internal/Simulation.h"

using namespace mk;
using mk::test::PhysicsTest;

namespace {

using Bodies = PhysicsTest;

// A pool's copy made switched off at load (its physics records made then) and handed out
// later must fall, land and be heard exactly as a copy made at that moment.
TEST_F(Bodies, ACopyMadeAheadBehavesAsACopyMadeWhenNeeded) {
    // The floor's top is at y = 0, so the heights below read directly as height above it.
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    listen(world().find("floor"));
    GameObject* tpl = world().createTemplate("case");
    tpl->addComponent<BoxCollider>()->setSize({0.2f, 0.1f, 0.1f});
    body(tpl, 0.05f);
    GameObject* ahead = world().instantiateDormant(*tpl);
    steps(20); // time passes before it is needed
    EXPECT_FALSE(ahead->activeInHierarchy());
    // The dormant copy must not fall or touch anything while it waits, so the floor has heard
    // nothing.
    EXPECT_TRUE(journal.empty());
    GameObject* fresh = world().instantiate(*tpl, {3, 2, 0}, Quat::identity());
    // The two copies start as mirror places, x = -3 and x = 3, at the same height. That keeps them
    // apart and lets their paths be compared after taking off each one's own offset.
    ahead->transform()->setPositionAndRotation({-3, 2, 0}, Quat::identity());
    ahead->setActive(true);
    // An impulse of 0.2 on 0.05 kg gives 4 m/s along z. Both get it in the same step, so any
    // difference later comes from how the copy was made.
    for (GameObject* go : {fresh, ahead})
        go->getComponent<Rigidbody>()->addForce({0, 0, 0.2f}, ForceMode::Impulse);
    steps(120);
    const Vec3 a = ahead->transform()->position(), f = fresh->transform()->position();
    EXPECT_NEAR(a.x + 3, f.x - 3, 1e-4f);
    EXPECT_NEAR(a.y, f.y, 1e-4f);
    EXPECT_NEAR(a.z, f.z, 1e-4f);
    EXPECT_LT(a.y, 0.2f) << "it landed";
    EXPECT_GT(a.z, 0.5f) << "the push moved it";
    EXPECT_EQ(count("floor.hit.case"), 2) << "both landings are heard";
}

// Copies made ahead and destroyed unused (a level's pools at its end) leave the physics as
// they found it: the room kept for contacts is sized from what is there, so a session of many
// levels does not grow it level after level.
TEST_F(Bodies, CopiesMadeAheadAndDestroyedUnusedLeaveNothingBehind) {
    GameObject* tpl = world().createTemplate("piece");
    tpl->addComponent<BoxCollider>();
    world().create("child", tpl->transform())->addComponent<SphereCollider>();
    body(tpl);
    // Taken after the template is complete, so whatever the template itself adds is part of the
    // baseline.
    const std::size_t before = physics().scene().recordCount();
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> copies;
        for (int i = 0; i < 10; ++i) copies.push_back(world().instantiateDormant(*tpl));
        // Each copy has two colliders, the box and the child's sphere, so ten copies add 20
        // records even while they are dormant.
        EXPECT_EQ(physics().scene().recordCount(), before + 20);
        copies.front()->setActive(true); // one is used, the rest never are
        steps(2);
        for (GameObject* go : copies) world().destroy(go);
        // The count is read after this step, once the destroyed copies have been cleared away.
        // Repeating the round three times would show a leak that adds up.
        steps(1);
        EXPECT_EQ(physics().scene().recordCount(), before) << "round " << round;
    }
}

TEST_F(Bodies, KinematicHoldsItsPlaceUntilReleased) {
    GameObject* crate = box("crate", {0, 5, 0});
    Rigidbody* rb = body(crate);
    rb->setKinematic(true);
    steps(50);
    // Compared exactly: a held body is not moved at all, not even by rounding, through a full
    // second of steps.
    EXPECT_EQ(crate->transform()->position(), (Vec3{0, 5, 0}));
    EXPECT_EQ(rb->velocity(), Vec3::zero());
    rb->setKinematic(false);
    EXPECT_EQ(rb->velocity(), Vec3::zero()) << "released from rest";
    // 25 steps of 0.02 s.
    steps(25);
    // half a second of free fall, give or take the integrator
    const float y = crate->transform()->position().y;
    // The formula gives a drop of 1.226 m. Stepping velocity before position gives 9.81 * 0.0004 *
    // 325 = 1.275 m, and the 0.1 tolerance covers the difference.
    EXPECT_NEAR(y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.01f);
    // and held again where it is
    rb->setKinematic(true);
    steps(10);
    // The body was falling at almost 5 m/s when held again; none of that speed may carry it
    // further.
    EXPECT_EQ(crate->transform()->position().y, y);
}

TEST_F(Bodies, KinematicBodyPushesWhatItMovesInto) {
    box("floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* pusher = box("pusher", {-2, 0.5f, 0});
    body(pusher)->setKinematic(true);
    GameObject* crate = box("crate", {0, 0.5f, 0});
    body(crate);
    for (int i = 0; i < 50; ++i) {
        // Moves 0.05 a step, or 2.5 m/s. The faces start one unit apart, so they meet after about
        // 20 steps and the rest of the run is pushing.
        pusher->transform()->setPosition({-2.0f + 0.05f * static_cast<float>(i), 0.5f, 0});
        steps(1);
    }
    // The pusher ends at 0.45 with its front face at 0.95, which puts a crate still touching it at
    // about 1.45; 0.8 leaves room for a loose contact.
    EXPECT_GT(crate->transform()->position().x, 0.8f) << "shoved along";
    // Worked out in the same form as in the loop so that the exact comparison holds: the crate's
    // weight must not slow a kinematic body.
    EXPECT_EQ(pusher->transform()->position().x, -2.0f + 0.05f * 49);
}

// Each mode on a 2 kg body in empty space, out of gravity: the velocity right after the
// call (before any step) and after one step.
TEST_F(Bodies, ForceModesReadPushesAsTheySay) {
    struct Case {
        ForceMode mode;
        float linearNow, linearAfter;   // for a push of 10 N (or its kin) along x
        float angularNow, angularAfter; // for a turn of 1 about y; the ball's inertia is 0.2
    } cases[] = {
        {ForceMode::Force, 0, 10.0f / 2 * 0.02f, 0, 1.0f / 0.2f * 0.02f},
        {ForceMode::Acceleration, 0, 10.0f * 0.02f, 0, 1.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2, 10.0f / 2, 1.0f / 0.2f, 1.0f / 0.2f},
        {ForceMode::VelocityChange, 10.0f, 10.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* go = ball("ball", {0, 0, 0}, 0.5f);
        // A solid ball's inertia is 2/5 of mass times radius squared: 0.4 * 2 * 0.25 = 0.2, the
        // figure the table divides by.
        Rigidbody* rb = body(go, 2);
        rb->setUseGravity(false);
        // With drag the spin after the step would fall short of the table's figure.
        rb->setAngularDrag(0);
        // Force and Impulse divide by the mass, Acceleration and VelocityChange do not. Force and
        // Acceleration also act over the step: 10 N on 2 kg for 0.02 s gives 0.1 m/s.
        rb->addForce({10, 0, 0}, c.mode);
        rb->addTorque({0, 1, 0}, c.mode);
        EXPECT_NEAR(rb->velocity().x, c.linearNow, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity().y, c.angularNow, 1e-4f);
        steps(1);
        EXPECT_NEAR(rb->velocity().x, c.linearAfter, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity().y, c.angularAfter, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, 0, 1e-6f);
        // Each round puts its ball at the origin, so one left behind would overlap the next and
        // push it.
        world().destroyImmediate(go);
    }
}

TEST_F(Bodies, RelativePushesAndOffCentrePushesUseTheBodysFrame) {
    GameObject* go = box("crate", {0, 0, 0});
    go->transform()->setEulerAngles({0, 90, 0}); // facing +x
    Rigidbody* rb = body(go);
    rb->setUseGravity(false);
    rb->setAngularDrag(0);
    // Turned 90 degrees about y, the crate's own forward is world +x, so the push must show in x
    // and leave z at zero.
    rb->addRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);
    rb->addRelativeTorque({1, 0, 0}, ForceMode::VelocityChange); // about its own right = world -z
    EXPECT_NEAR(rb->angularVelocity().z, -1, 1e-4f);
    // a push above the centre turns it as well as moving it
    GameObject* other = box("other", {5, 0, 0});
    Rigidbody* rb2 = body(other);
    rb2->setUseGravity(false);
    // The push acts half a unit above the centre, a torque of 0.5 about x. The speed of the centre
    // is the same as for a push through it: 1 m/s along z.
    rb2->addForceAtPosition({0, 0, 1}, {5, 0.5f, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb2->velocity().z, 1, 1e-4f);
    EXPECT_GT(std::fabs(rb2->angularVelocity().x), 0.1f);
}

TEST_F(Bodies, ExplosionThrowsBodiesAwayAndUp) {
    struct Piece {
        Vec3 at;
        Rigidbody* rb = nullptr;
    } pieces[] = {{{3, 0, 0}}, {{-3, 0, 0}}, {{0, 0, 4}}, {{6, 0, 0}}, {{20, 0, 0}}};
    int i = 0;
    for (Piece& p : pieces) {
        p.rb = body(box("piece" + std::to_string(i++), p.at, {0.5f, 0.5f, 0.5f}));
        p.rb->setUseGravity(false);
    }
    // Strength 10 with a reach of 10: the pieces at 3, 4 and 6 are inside, the one at 20 is not.
    // The 2 is what adds the lift checked below.
    for (Piece& p : pieces) p.rb->addExplosionForce(10, {0, 0, 0}, 10, 2, ForceMode::Impulse);
    for (Piece& p : pieces) {
        if (p.at.x == 20) continue;
        SCOPED_TRACE(p.at.x + p.at.z);
        // The upward part is left out of the dot product, so the lift cannot pass for a push
        // outward.
        const Vec3 v = p.rb->velocity();
        EXPECT_GT(Vec3::dot(Vec3{v.x, 0, v.z}, p.at), 0) << "away from the blast";
        EXPECT_GT(v.y, 0.1f) << "and lifted";
    }
    EXPECT_EQ(pieces[4].rb->velocity(), Vec3::zero()) << "out of reach";
    // Both stand on the same side along x, at 3 and 6, and have the same size, so distance alone
    // sets them apart.
    EXPECT_GT(pieces[0].rb->velocity().length(), pieces[3].rb->velocity().length()) << "weaker farther out";
    // the default mode spreads the same blast over a step
    Rigidbody* late = body(box("late", {3, 0, 3}, {0.5f, 0.5f, 0.5f}));
    late->setUseGravity(false);
    // With no mode given the velocity stays zero until the step, as with Force, and then the push
    // appears.
    late->addExplosionForce(100, {0, 0, 0}, 10);
    EXPECT_EQ(late->velocity(), Vec3::zero());
    steps(1);
    EXPECT_GT(late->velocity().x, 0);
}

TEST_F(Bodies, FrozenAxesAndGravitySwitch) {
    Rigidbody* held = body(box("held", {0, 5, 0}));
    // Gravity stays on for this body; the frozen axis alone has to hold it up.
    held->setConstraints(Freeze::PositionY | Freeze::Rotation);
    Rigidbody* floating = body(box("floating", {3, 5, 0}));
    floating->setUseGravity(false);
    // A free body would drop about 0.8 m in these 0.4 s.
    steps(20);
    EXPECT_NEAR(held->transform()->position().y, 5, 1e-5f);
    EXPECT_NEAR(floating->transform()->position().y, 5, 1e-5f);
    // 1 m/s over the next 10 steps is 0.2 m, which the 0.15 below leaves some room under.
    held->addForce({1, 0, 0}, ForceMode::VelocityChange);
    held->addTorque({0, 0, 5}, ForceMode::VelocityChange);
    steps(10);
    EXPECT_GT(held->transform()->position().x, 0.15f) << "free along x";
    EXPECT_EQ(held->angularVelocity(), Vec3::zero());
    held->setConstraints(Freeze::None);
    floating->setUseGravity(true);
    // Ten steps of falling from rest come to about 0.22 m, enough to take both below 4.9.
    steps(10);
    EXPECT_LT(held->transform()->position().y, 4.9f);
    EXPECT_LT(floating->transform()->position().y, 4.9f);
    // a world without gravity
    Physics::setGravity({0, 0, 0});
    // The body is already falling by now, so without gravity it must keep its speed rather than
    // stop.
    const float vy = floating->velocity().y;
    steps(5);
    EXPECT_NEAR(floating->velocity().y, vy, 1e-4f);
}

TEST_F(Bodies, DragSlowsAndPooledBodiesStartAfresh) {
    Rigidbody* rb = body(ball("shell", {0, 10, 0}, 0.1f));
    rb->setUseGravity(false);
    rb->setDrag(5);
    rb->setVelocity({10, 0, 0});
    steps(1);
    // Drag divides the speed: 10 / 1.1 = 9.091. Taking off 5 * 0.02 of it instead would give 9.0
    // and fail.
    EXPECT_NEAR(rb->velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-3f);
    // back to the pool and out again: stop it, then push again
    rb->setDrag(0);
    rb->setUseGravity(true);
    // The body goes into the pool moving, spinning and falling, so anything carried over would
    // show in the checks after it comes out.
    rb->setAngularVelocity({0, 7, 0});
    steps(10);
    rb->gameObject()->setActive(false);
    steps(3);
    rb->gameObject()->setActive(true);
    rb->transform()->setPosition({0, 10, 0});
    rb->setVelocity(Vec3::zero());
    rb->setAngularVelocity(Vec3::zero());
    // The push comes after the velocities are cleared; the other way round, clearing would wipe it
    // out.
    rb->addForce({0, 0, 3}, ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 3, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-3f);
    EXPECT_EQ(rb->angularVelocity(), Vec3::zero());
    // One step's gravity changes the velocity first and the position then moves by the new
    // velocity: 0.1962 m/s for 0.02 s is a drop of 0.0039.
    EXPECT_NEAR(rb->transform()->position().y, 10 - 9.81f * 0.02f * 0.02f, 1e-4f) << "from where it was put";
}

TEST_F(Bodies, BodyMadeOfChildPartsRestsOnThemAndWritesItsPose) {
    box("floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* table = object("table", {0, 3, 0});
    // The body is added before its parts exist, so each collider made under it afterwards has to
    // join it.
    Rigidbody* rb = body(table);
    box("left leg", {-1, 3, 0}, {0.5f, 1, 0.5f}, table->transform());
    box("right leg", {1, 3, 0}, {0.5f, 1, 0.5f}, table->transform());
    box("top", {0, 3.6f, 0}, {3, 0.2f, 1}, table->transform());
    // the parts' centres weighted by their volumes: 0.25, 0.25 and 0.6
    const Vec3 centre = rb->worldCenterOfMass();
    EXPECT_NEAR(centre.x, 0, 1e-4f);
    // (0.75 + 0.75 + 2.16) / 1.1 = 3.327, higher than the table's own position because the top is
    // the largest part.
    EXPECT_NEAR(centre.y, (0.25f * 3 + 0.25f * 3 + 0.6f * 3.6f) / 1.1f, 1e-4f);
    steps(150);
    // The legs reach 0.5 below the table's position, so on a floor at y = 0 it comes to rest at
    // 0.5.
    EXPECT_NEAR(table->transform()->position().y, 0.5f, 0.05f) << "standing on its legs";
    EXPECT_LT(Quat::angle(table->transform()->rotation(), Quat::identity()), 2.0f) << "level";
    EXPECT_TRUE(rb->isSleeping());
    // game code putting it elsewhere moves the body
    table->transform()->setPosition({10, 5, 0});
    steps(1);
    EXPECT_FALSE(rb->isSleeping());
    EXPECT_NEAR(table->transform()->position().x, 10, 1e-4f);
    // Below 5 after a single step: the body woke and gravity acted on it from the new place.
    EXPECT_LT(table->transform()->position().y, 5);
}

TEST_F(Bodies, RestingBodyFallsWhenItsStaticSupportIsMovedAway) {
    GameObject* shelf = box("shelf", {0, 2, 0}, {2, 0.2f, 2});
    Rigidbody* rb = body(box("vase", {0, 2.6f, 0}));
    // The shelf's top and the vase's underside are both at 2.1, so the vase starts at rest and the
    // 4 s are there for it to fall asleep.
    steps(200);
    ASSERT_TRUE(rb->isSleeping());
    const float y = rb->transform()->position().y;
    shelf->transform()->setPosition({10, 2, 0}); // a tween carries it off
    steps(20);
    EXPECT_FALSE(rb->isSleeping());
    // The shelf has no body, so its move itself has to wake the vase. Free fall for 0.4 s is about
    // 0.8 m, and half a metre shows it did so early.
    EXPECT_LT(rb->transform()->position().y, y - 0.5f);
}

// A kinematic platform left still lets what rests on it sleep (it is woken by nothing);
// carried off, it wakes and the vase falls. Moving it each step keeps the vase awake.
TEST_F(Bodies, RestingOnAStillKinematicBodySleepsAndItsMoveWakes) {
    GameObject* platform = box("platform", {0, 2, 0}, {2, 0.2f, 2});
    body(platform)->setKinematic(true);
    Rigidbody* rb = body(box("vase", {0, 2.6f, 0}));
    steps(200);
    ASSERT_TRUE(rb->isSleeping());
    const float y = rb->transform()->position().y;
    platform->transform()->setPosition({10, 2, 0});
    steps(20);
    EXPECT_FALSE(rb->isSleeping());
    EXPECT_LT(rb->transform()->position().y, y - 0.5f);

    Rigidbody* ball = body(box("ball", {10, 2.6f, 0}));
    for (int i = 0; i < 200; ++i) {
        // Alternates between two heights half a millimetre apart: far too little to throw the box
        // off, but a move nonetheless.
        platform->transform()->setPosition({10, 2 + 0.0005f * static_cast<float>(i % 2), 0});
        steps(1);
    }
    EXPECT_FALSE(ball->isSleeping()) << "a platform moving under it keeps waking it";
}

TEST_F(Bodies, CopiesAreTheirOwnBodies) {
    GameObject* original = object("crate", {0, 10, 0});
    body(original, 3)->setUseGravity(false);
    // The collider sits on a child while the body is on the crate, so copying must tie the new lid
    // to the new body.
    box("lid", {0, 10.5f, 0}, {1, 0.2f, 1}, original->transform());
    GameObject* copy = world().instantiate(*original, Vec3{5, 10, 0}, Quat::identity());
    Rigidbody* mine = copy->getComponent<Rigidbody>();
    ASSERT_NE(mine, original->getComponent<Rigidbody>());
    EXPECT_EQ(mine->mass(), 3);
    mine->setVelocity({0, 0, 2});
    steps(10);
    // 2 m/s for 10 steps of 0.02 s.
    EXPECT_NEAR(copy->transform()->position().z, 0.4f, 1e-3f);
    EXPECT_EQ(original->transform()->position(), (Vec3{0, 10, 0}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({5, 20, 0.4f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform.get(), copy->transform());
    // The lid struck hangs under the copy, which rules out the original's lid being reported for
    // it.
    EXPECT_EQ(hit.collider->gameObject()->transform()->parent(), copy->transform());
    world().destroy(original);
    steps(1);
    mine->setUseGravity(true);
    steps(10);
    EXPECT_LT(copy->transform()->position().y, 9.9f) << "the copy lives on after the original";
}

TEST_F(Bodies, AddingAndRemovingABodyRegroupsTheColliders) {
    GameObject* crate = box("crate", {0, 5, 0});
    steps(5);
    EXPECT_EQ(crate->transform()->position().y, 5) << "static without a body";
    Rigidbody* rb = body(crate);
    RaycastHit hit;
    // Cast without a step after adding the body: the collider must already report it.
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody.get(), rb);
    steps(5);
    EXPECT_LT(crate->transform()->position().y, 5);
    // Destroys the component alone; the crate and its collider stay.
    world().destroy(rb);
    steps(1);
    // Read after the step that takes the body away, so motion up to then does not count against
    // the check.
    const float y = crate->transform()->position().y;
    steps(5);
    EXPECT_EQ(crate->transform()->position().y, y) << "static again";
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
}

TEST_F(Bodies, SceneLoadsTearDownAndRebuildTheWorld) {
    // Both scenes are built by the same function, so they hold objects with the same names and
    // places and a mix-up between old and new would show.
    auto stage = [](World& w) {
        GameObject* floor = w.create("floor");
        floor->transform()->setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->setSize({20, 1, 20});
        for (int i = 0; i < 5; ++i) {
            GameObject* c = w.create("crate" + std::to_string(i));
            c->transform()->setPosition({static_cast<float>(i) * 2, 1 + static_cast<float>(i), 0});
            c->addComponent<BoxCollider>();
            c->addComponent<Rigidbody>();
        }
        GameObject* zone = w.create("zone");
        zone->addComponent<BoxCollider>()->setTrigger(true);
    };
    program->scenes().registerScene("first", 0, stage);
    program->scenes().registerScene("second", 1, stage);
    program->scenes().registerScene("empty", 2, [](World&) {});
    program->scenes().load("first");
    // After 0.6 s the higher crates are still in the air, so the next load tears down bodies in
    // motion.
    steps(30);
    program->scenes().load("second");
    // crate4 starts at y = 5 and drops 4.5 m to rest at 0.5. That takes about 0.96 s, or 48 steps,
    // so 60 are enough for it to land.
    steps(60);
    GameObject* crate = world().find("crate4");
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f) << "the new scene's floor holds";
    program->scenes().load("empty");
    steps(2);
    // In the earlier scenes this ray would meet a crate or the floor, so a hit here would mean a
    // collider outlived its scene.
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, -1, 0}));
}

} // namespace
