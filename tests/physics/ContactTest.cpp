#include <utility>

#include "physics/PhysicsFixture.h"
#include "platform/physics/internal/Simulation.h"

using namespace mk;
using mk::test::ContactLog;
using mk::test::PhysicsTest;

namespace {

struct Contacts : PhysicsTest {
    // A flat static trigger at the origin that falling things pass through.
    GameObject* zone(const std::string& name = "zone", Vec3 at = {0, 0, 0}, Vec3 size = {4, 0.5f, 4}) {
        GameObject* go = box(name, at, size);
        go->getComponent<BoxCollider>()->setTrigger(true);
        listen(go);
        return go;
    }
    GameObject* ground(const std::string& name = "ground") {
        GameObject* go = box(name, {0, -0.5f, 0}, {20, 1, 20});
        listen(go);
        return go;
    }
    // A falling body whose collider sits on a child, so the body's object and the collider's
    // object are two different hearers.
    GameObject* faller(const std::string& name, Vec3 at) {
        GameObject* root = object(name, at);
        body(root);
        GameObject* shell = object(name + "-shell", at, root->transform());
        shell->addComponent<SphereCollider>()->setRadius(0.25f);
        listen(root);
        listen(shell);
        return root;
    }
    // A trigger over a still crate, neither of them heard yet.
    std::pair<GameObject*, GameObject*> unheardZoneOverCrate() {
        GameObject* z = box("zone", {0, 0, 0}, {4, 0.5f, 4});
        z->getComponent<BoxCollider>()->setTrigger(true);
        GameObject* crate = box("crate", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
        body(crate)->setKinematic(true);
        return {z, crate};
    }
};

TEST_F(Contacts, FallingThroughATriggerEntersOnceAndLeavesOnce) {
    zone();
    faller("ball", {0, 3, 0});
    std::vector<int> enterSteps, exitSteps;
    for (int i = 0; i < 100; ++i) {
        std::size_t before = journal.size();
        steps(1);
        for (std::size_t j = before; j < journal.size(); ++j) {
            if (journal[j] == "zone.enter.ball-shell") enterSteps.push_back(i);
            if (journal[j] == "zone.exit.ball-shell") exitSteps.push_back(i);
        }
    }
    ASSERT_LT(world().find("ball")->transform()->position().y, -5.0f) << "it fell all the way through";
    // the trigger's object, the collider's object and the body's object each hear it once
    EXPECT_EQ(count("zone.enter.ball-shell"), 1);
    EXPECT_EQ(count("ball-shell.enter.zone"), 1);
    EXPECT_EQ(count("ball.enter.zone"), 1);
    EXPECT_EQ(count("zone.exit.ball-shell"), 1);
    EXPECT_EQ(count("ball-shell.exit.zone"), 1);
    EXPECT_EQ(count("ball.exit.zone"), 1);
    ASSERT_EQ(enterSteps.size(), 1u);
    ASSERT_EQ(exitSteps.size(), 1u);
    EXPECT_GT(exitSteps[0], enterSteps[0] + 1) << "it spent a few steps inside";
    EXPECT_EQ(journal.size(), 6u) << "no collision reports from a trigger";
}

TEST_F(Contacts, KinematicBodyMovedByCodeCountsAndStaticPairsNeverDo) {
    zone();
    GameObject* lift = box("lift", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    body(lift)->setKinematic(true);
    listen(lift);
    box("rock", {0, 0, 0}, {0.5f, 0.5f, 0.5f}); // static, inside the trigger from the start
    steps(3);
    EXPECT_TRUE(journal.empty()) << "two static colliders never meet";
    for (int i = 0; i < 30; ++i) {
        lift->transform()->setPosition({0, 3.0f - 0.2f * static_cast<float>(i), 0});
        steps(1);
    }
    EXPECT_EQ(count("zone.enter.lift"), 1);
    EXPECT_EQ(count("lift.enter.zone"), 1);
    EXPECT_EQ(count("zone.exit.lift"), 1);
    EXPECT_NEAR(lift->transform()->position().y, 3.0f - 0.2f * 29, 1e-5f) << "kinematic bodies are not moved";
}

// Pairs of a trigger and a static or kinematic collider are not tested again while neither
// moves: resting a long while must change nothing, and the first move must still count,
// whichever of the two moves (the kinematic body, or the static trigger itself). The moves
// stay inside the round trigger's bounding box, so only a real test can tell it left.
TEST_F(Contacts, RestingInATriggerStaysInUntilEitherSideMoves) {
    for (const bool moveZone : {false, true}) {
        SCOPED_TRACE(moveZone ? "the trigger moves" : "the body moves");
        GameObject* z = ball(moveZone ? "zone2" : "zone1", {0, 0, 0}, 1.0f);
        z->getComponent<SphereCollider>()->setTrigger(true);
        listen(z);
        const std::string zn = z->name();
        GameObject* crate = box("crate", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
        body(crate)->setKinematic(true);
        steps(2);
        ASSERT_EQ(count(zn + ".enter.crate"), 1);
        steps(300);
        EXPECT_EQ(count(zn + ".enter.crate"), 1) << "resting adds nothing";
        EXPECT_EQ(count(zn + ".exit.crate"), 0);
        // into a corner of the trigger's box, outside its sphere
        const Vec3 corner = moveZone ? Vec3{-0.85f, -0.85f, 0} : Vec3{0.85f, 0.85f, 0};
        (moveZone ? z : crate)->transform()->setPosition(corner);
        steps(1);
        EXPECT_EQ(count(zn + ".exit.crate"), 1) << "the first step after the move sees it";
        steps(100);
        (moveZone ? z : crate)->transform()->setPosition({0, 0, 0});
        steps(1);
        EXPECT_EQ(count(zn + ".enter.crate"), 2) << "and back in";
        steps(100);
        EXPECT_EQ(count(zn + ".exit.crate"), 1);
        world().destroyImmediate(crate);
        world().destroyImmediate(z);
        steps(1);
    }
}

// A trigger contact that nothing on either side takes is not tested; once something that
// takes them is on one side, the pair is met as new: it enters, then leaves as usual.
TEST_F(Contacts, AContactNobodyHearsIsMetAsNewWhenSomeoneListens) {
    auto [z, crate] = unheardZoneOverCrate();
    steps(10);
    EXPECT_TRUE(journal.empty());
    listen(z);
    steps(1);
    EXPECT_EQ(count("zone.enter.crate"), 1);
    crate->transform()->setPosition({0, 5, 0});
    steps(1);
    EXPECT_EQ(count("zone.exit.crate"), 1);
}

// A trigger pair that nobody on either side hears is kept out of the broadphase altogether;
// it forms as soon as a listener comes to either side, and is heard from its first step.
TEST_F(Contacts, ATriggerPairNobodyHearsNeverFormsUntilEitherSideListens) {
    const char* sides[] = {"zone", "crate"};
    for (const char* side : sides) {
        SCOPED_TRACE(side);
        journal.clear();
        auto [z, crate] = unheardZoneOverCrate();
        auto pairs = [&] {
            return physics()
                .scene()
                .dynamics()
                .getBroadphase()
                ->getOverlappingPairCache()
                ->getNumOverlappingPairs();
        };
        steps(3);
        EXPECT_EQ(pairs(), 0);
        listen(std::string(side) == "zone" ? z : crate);
        steps(1);
        EXPECT_EQ(pairs(), 1);
        EXPECT_EQ(count(std::string(side) == "zone" ? "zone.enter.crate" : "crate.enter.zone"), 1);
        world().destroyImmediate(crate);
        world().destroyImmediate(z);
        steps(1);
    }
}

// The same when the one who comes to listen is on the body's side: its own object, or a
// part that joins the body with a listener on it.
TEST_F(Contacts, AContactNobodyHearsIsMetAsNewWhenTheBodysSideListens) {
    for (const bool newPart : {false, true}) {
        SCOPED_TRACE(newPart ? "a listening part joins" : "the body's object listens");
        journal.clear();
        auto [z, crate] = unheardZoneOverCrate();
        steps(10);
        EXPECT_TRUE(journal.empty());
        if (newPart)
            listen(box("lid", {0, 0.1f, 0}, {0.2f, 0.05f, 0.2f}, crate->transform()));
        else
            listen(crate);
        steps(1);
        EXPECT_EQ(count(newPart ? "lid.enter.zone" : "crate.enter.zone"), 1);
        crate->transform()->setPosition({0, 5, 0});
        steps(1);
        EXPECT_EQ(count(newPart ? "lid.exit.zone" : "crate.exit.zone"), 1);
        world().destroyImmediate(crate);
        world().destroyImmediate(z);
        steps(1);
    }
}

TEST_F(Contacts, LandingReportsOneCollisionToBothSides) {
    ground();
    GameObject* crate = box("crate", {0, 2, 0});
    Rigidbody* rb = body(crate);
    ContactLog* log = listen(crate);
    Vec3 fallSpeed;
    for (int i = 0; i < 100 && journal.empty(); ++i) {
        fallSpeed = rb->velocity();
        steps(1);
    }
    steps(100); // resting for two seconds adds nothing
    EXPECT_EQ(count("crate.hit.ground"), 1);
    EXPECT_EQ(count("ground.hit.crate"), 1);
    EXPECT_EQ(journal.size(), 2u);
    const Collision& c = log->lastHit;
    EXPECT_EQ(c.rigidbody, nullptr) << "the ground has no body";
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f) << "from the ground toward the crate";
    EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
    EXPECT_GT(c.relativeVelocity.y, 4.0f) << "the ground came up at the crate that fast";
    EXPECT_NEAR(c.relativeVelocity.y, -fallSpeed.y, 0.5f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(world().find("ground")->getComponent<ContactLog>()->lastHit.rigidbody, rb);
}

TEST_F(Contacts, IgnoredLayerPairsNeverMeet) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "ignored" : "meeting");
        journal.clear();
        GameObject* floor = ground();
        floor->setLayer(8);
        GameObject* gate = zone("gate", {0, 1.5f, 0});
        gate->setLayer(8);
        GameObject* crate = box("crate", {0, 3, 0});
        crate->setLayer(9);
        body(crate);
        listen(crate);
        physics().ignoreLayerCollision(8, 9, ignore);
        EXPECT_EQ(physics().getIgnoreLayerCollision(9, 8), ignore);
        steps(100);
        const float y = crate->transform()->position().y;
        if (ignore) {
            EXPECT_TRUE(journal.empty());
            EXPECT_LT(y, -5.0f) << "it fell through the floor";
        } else {
            EXPECT_EQ(count("gate.enter.crate"), 1);
            EXPECT_EQ(count("crate.hit.ground"), 1);
            EXPECT_NEAR(y, 0.5f, 0.05f);
        }
        // other layers still meet the floor
        EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0})) << "rays do not care about the pairs";
        for (GameObject* go : world().roots()) world().destroyImmediate(go);
        physics().ignoreLayerCollision(8, 9, false);
    }
}

TEST_F(Contacts, IgnoringAPairMidContactLetsGo) {
    ground()->setLayer(8);
    GameObject* crate = box("crate", {0, 0.5f, 0});
    crate->setLayer(9);
    body(crate);
    steps(50);
    ASSERT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    physics().ignoreLayerCollision(9, 8);
    steps(50);
    EXPECT_LT(crate->transform()->position().y, -3.0f);
    // a layer change of the object itself is taken in as well
    GameObject* other = box("other", {3, 0.5f, 0});
    other->setLayer(9);
    body(other);
    other->setLayer(0);
    steps(50);
    EXPECT_NEAR(other->transform()->position().y, 0.5f, 0.05f);
    other->setLayer(9);
    steps(50);
    EXPECT_LT(other->transform()->position().y, -3.0f);
}

TEST_F(Contacts, PartsOfOneBodyMeetByTheirOwnLayers) {
    GameObject* floor = ground();
    floor->setLayer(8);
    GameObject* gate = zone("gate", {0, 2, 0}, {6, 0.2f, 6});
    gate->setLayer(8);
    physics().ignoreLayerCollision(8, 9);
    // a ghost foot on layer 9 hangs a metre below two real feet on layer 0
    GameObject* walker = object("walker", {0, 4, 0});
    body(walker);
    box("ghost", {0, 3, 0}, {1, 1, 1}, walker->transform())->setLayer(9);
    box("left", {-1.5f, 4, 0}, {1, 1, 1}, walker->transform());
    box("right", {1.5f, 4, 0}, {1, 1, 1}, walker->transform());
    steps(150);
    EXPECT_NEAR(world().find("left")->transform()->position().y, 0.5f, 0.05f) << "the real feet stand";
    EXPECT_NEAR(world().find("ghost")->transform()->position().y, -0.5f, 0.05f) << "the ghost sank in";
    EXPECT_EQ(count("gate.enter.left"), 1);
    EXPECT_EQ(count("gate.enter.ghost"), 0);
    EXPECT_EQ(count("ground.hit.right"), 1);
    EXPECT_EQ(count("ground.hit.ghost"), 0);
}

// Resting inside a trigger, then leaving the world in each way a game can make it leave.
TEST_F(Contacts, LeavingTheWorldEndsTheContactOnce) {
    struct Case {
        const char* what;
        std::function<void(Contacts&, GameObject* zone, GameObject* ball)> leave;
        int zoneHears; // exits told to the zone's and the ball's objects
        int ballHears;
        std::function<void(GameObject* zone, GameObject* ball)> comeBack;
    } cases[] = {
        // a switched-off collider's object is still there to hear that the contact ended
        {"ball collider disabled",
         [](Contacts&, GameObject*, GameObject* b) { b->getComponent<SphereCollider>()->setEnabled(false); },
         1, 1, [](GameObject*, GameObject* b) { b->getComponent<SphereCollider>()->setEnabled(true); }},
        {"zone collider disabled",
         [](Contacts&, GameObject* z, GameObject*) { z->getComponent<BoxCollider>()->setEnabled(false); }, 1,
         1, [](GameObject* z, GameObject*) { z->getComponent<BoxCollider>()->setEnabled(true); }},
        // an object that is gone hears nothing
        {"ball deactivated", [](Contacts&, GameObject*, GameObject* b) { b->setActive(false); }, 1, 0,
         [](GameObject*, GameObject* b) { b->setActive(true); }},
        {"zone deactivated", [](Contacts&, GameObject* z, GameObject*) { z->setActive(false); }, 0, 1,
         [](GameObject* z, GameObject*) { z->setActive(true); }},
        {"ball destroyed", [](Contacts& t, GameObject*, GameObject* b) { t.world().destroy(b); }, 1, 0,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        GameObject* z = zone();
        GameObject* b = ball("ball", {0, 0, 0}, 0.2f);
        body(b)->setKinematic(true);
        listen(b);
        steps(2);
        ASSERT_EQ(count("zone.enter.ball"), 1);
        c.leave(*this, z, b);
        steps(3);
        EXPECT_EQ(count("zone.exit.ball"), c.zoneHears);
        EXPECT_EQ(count("ball.exit.zone"), c.ballHears);
        if (c.comeBack) {
            c.comeBack(z, b);
            steps(2);
            EXPECT_EQ(count("zone.enter.ball"), 2) << "coming back is a new entry";
        }
        for (GameObject* go : world().roots()) world().destroyImmediate(go);
    }
}

TEST_F(Contacts, TurningATriggerSolidEndsItsContactsAndBackStartsThem) {
    GameObject* z = zone();
    GameObject* b = ball("ball", {0, 0, 0}, 0.2f);
    body(b)->setKinematic(true);
    steps(2);
    ASSERT_EQ(count("zone.enter.ball"), 1);
    z->getComponent<BoxCollider>()->setTrigger(false);
    steps(3);
    EXPECT_EQ(count("zone.exit.ball"), 1);
    EXPECT_EQ(journal.size(), 2u) << "a kinematic ball in a static solid reports nothing";
    z->getComponent<BoxCollider>()->setTrigger(true);
    steps(2);
    EXPECT_EQ(count("zone.enter.ball"), 2);
}

TEST_F(Contacts, HandlersMayTearThingsDownWhileContactsAreDelivered) {
    GameObject* z = zone();
    // three balls enter in the same step; the first one heard switches the others off and
    // destroys the zone's own object
    std::vector<GameObject*> balls;
    for (int i = 0; i < 3; ++i) {
        GameObject* b = ball("ball" + std::to_string(i), {static_cast<float>(i) - 1.0f, 1.0f, 0}, 0.2f);
        body(b);
        listen(b);
        balls.push_back(b);
    }
    int heard = 0;
    z->getComponent<ContactLog>()->whenEntered = [&](Collider& other) {
        if (heard++ > 0) return;
        for (GameObject* b : balls)
            if (b != other.gameObject()) b->setActive(false);
        world().destroy(z);
    };
    steps(40);
    EXPECT_EQ(heard, 1) << "the others left before their entry was told";
    EXPECT_EQ(world().find("zone"), nullptr);
    EXPECT_EQ(count("ball0.enter.zone") + count("ball1.enter.zone") + count("ball2.enter.zone"), 1);
    // the one left falls on, and nothing else arrives
    std::size_t before = journal.size();
    steps(20);
    EXPECT_EQ(journal.size(), before);
}

// Ids take whichever slots the objects gone before freed, so after a scene's worth of them
// the later made may hold the lower ids; contacts still come in the order things were made.
TEST_F(Contacts, ContactsOfOneStepComeInTheOrderTheCollidersWereMade) {
    std::vector<GameObject*> gone;
    for (int i = 0; i < 30; ++i) gone.push_back(box("gone" + std::to_string(i), {50.0f + 2 * i, 0, 0}));
    steps(1);
    for (GameObject* go : gone) world().destroy(go);
    steps(1);
    zone();
    faller("first", {-1, 2, 0});
    faller("second", {1, 2, 0});
    ASSERT_LT(world().find("second")->objectId().key(), world().find("first")->objectId().key())
        << "the fixture gave the later one the lower id";
    for (int i = 0; i < 100 && count("zone.enter.second-shell") == 0; ++i) steps(1);
    const auto at = [&](const std::string& entry) {
        return std::find(journal.begin(), journal.end(), entry);
    };
    ASSERT_NE(at("zone.enter.first-shell"), journal.end());
    ASSERT_NE(at("zone.enter.second-shell"), journal.end());
    EXPECT_LT(at("zone.enter.first-shell"), at("zone.enter.second-shell"));
    EXPECT_LT(at("first.enter.zone"), at("second.enter.zone"));
}

} // namespace
