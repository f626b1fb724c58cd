/*
 * Checks what a ray cast through the physics reports: which collider it meets, how far off, with
 * which surface, body and transform, and when a change to the world shows in the answer. Tests
 * place colliders through the fixture, for the most part along +z from the origin, then ask
 * Physics::raycast for the full hit or struck for the name alone. Boxes made without a size are
 * one unit deep, so one centred at z = 5 is met at 4.5. Some queries follow a change directly and
 * others come after a step, and that difference is part of what is being checked.
 */
#include "physics/PhysicsFixture.h"

using namespace mk;
using mk::test::PhysicsTest;

namespace {

// Slack for distances, points and normals, in world units; small enough that a wrong scale or
// offset in the cases below cannot hide in it.
constexpr float kTol = 1e-3f;

using Raycast = PhysicsTest;

TEST_F(Raycast, StackOfCollidersGivesTheNearestWithItsSurface) {
    // made far to near, so creation order cannot pass for distance order
    box("far", {0, 0, 15});
    box("near", {0, 0, 5});
    box("mid", {0, 0, 10});
    RaycastHit hit;
    // The direction has length 2, yet 4.5 is expected and not 2.25: distances are in world units,
    // not in multiples of the direction given.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
    EXPECT_NEAR(hit.point.z, 4.5f, kTol);
    EXPECT_NEAR(hit.normal.z, -1.0f, kTol);
    EXPECT_EQ(hit.transform.get(), world().find("near")->transform());
    // No object here has a body, so the hit carries a null rigidbody and its transform is the
    // collider's own.
    EXPECT_EQ(hit.rigidbody.get(), nullptr);

    std::vector<std::string> order;
    for (const RaycastHit& h : Physics::raycastAll({0, 0, 0}, {0, 0, 1})) {
        order.push_back(h.collider->gameObject()->name());
        // The ray starts at z = 0 and runs along +z, so distance and the hit's z must agree for
        // each entry.
        EXPECT_NEAR(h.distance, h.point.z, kTol);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"near", "mid", "far"}));

    // The two lengths bracket the near face at 4.5: 4.4 ends just short of it and 4.6 just reaches
    // in.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, -1})) << "nothing behind the origin";
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0})) << "no direction, no ray";
}

// Every outline, with the world scale applied, met head on along +z from the origin.
struct ShapeCase {
    const char* what;
    // Builds the outline in the running test's world; it takes the test as a parameter so that the
    // table's lambdas need no capture.
    std::function<void(PhysicsTest&)> build;
    // From the origin to the first surface along +z.
    float distance;
};

TEST_F(Raycast, OutlinesAndScalesMeetTheRayWhereTheyShould) {
    const ShapeCase cases[] = {
        {"unit box",
         [](PhysicsTest& t) {
             t.box("s", {0, 0, 10});
         },
         9.5f},
        {"box stretched by its own scale",
         [](PhysicsTest& t) {
             // Scale multiplies the size: depth 1 becomes 4, half of that is 2, and the face moves
             // from 9.5 to 8.
             t.box("s", {0, 0, 10})->transform()->setLocalScale({1, 1, 4});
         },
         8.0f},
        {"box scaled by its parent",
         [](PhysicsTest& t) {
             GameObject* p = t.object("p", {0, 0, 10});
             p->transform()->setLocalScale({2, 2, 2});
             // The size passed stays local and the parent's scale of 2 still applies, so half the
             // depth is 1 and the face is at 9.
             t.box("s", {0, 0, 10}, {1, 1, 1}, p->transform());
         },
         9.0f},
        {"box turned 45 degrees shows its edge",
         [](PhysicsTest& t) {
             // Half the diagonal of a unit square is 0.7071, which is how far the edge sticks out
             // toward the ray.
             t.box("s", {0, 0, 10})->transform()->setEulerAngles({0, 45, 0});
         },
         10.0f - 0.70711f},
        {"box centre moved toward the ray",
         [](PhysicsTest& t) {
             // The object stays at 10 while the collider's middle goes to 8, putting the face at
             // 7.5.
             t.box("s", {0, 0, 10})->getComponent<BoxCollider>()->setCenter({0, 0, -2});
         },
         7.5f},
        {"sphere",
         [](PhysicsTest& t) {
             t.ball("s", {0, 0, 10}, 0.5f);
         },
         9.5f},
        {"sphere takes its largest scale",
         [](PhysicsTest& t) {
             // Scaled along x alone, the ball still grows toward the ray: radius 0.5 times 3 is
             // 1.5, so it is met at 8.5. Using the z scale would give 9.5.
             t.ball("s", {0, 0, 10}, 0.5f)->transform()->setLocalScale({3, 1, 1});
         },
         8.5f},
        {"capsule along z",
         [](PhysicsTest& t) {
             auto* c = t.object("s", {0, 0, 10})->addComponent<CapsuleCollider>();
             c->setDirection(2);
             // The height counts the round ends: half of 3 is 1.5, so the tip is at 8.5 with no
             // radius added on top.
             c->setHeight(3);
         },
         8.5f},
        {"capsule standing up",
         [](PhysicsTest& t) {
             // Left at its defaults the capsule is upright, and the ray meets its side half a unit
             // from the axis.
             t.object("s", {0, 0, 10})->addComponent<CapsuleCollider>();
         },
         9.5f},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.build(*this);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
        EXPECT_NEAR(hit.distance, c.distance, kTol);
        // Removed at once, because the next case is built at the same place and a leftover shape
        // could be struck first.
        for (GameObject* go : world().roots()) world().destroyImmediate(go);
    }
}

// Three boxes stand in line on three different layers, so the name struck tells which layers a
// mask let through: the nearest box on a chosen layer wins. Adding layer 12, which holds no box,
// changes nothing, and layer 4 alone finds nothing.
TEST_F(Raycast, DefaultMaskSkipsLayerTwoAndMasksPickLayers) {
    box("ignored", {0, 0, 3})->setLayer(layers::kIgnoreRaycast);
    box("plain", {0, 0, 6});
    box("target", {0, 0, 9})->setLayer(11);
    struct Case {
        LayerMask mask;
        const char* expect;
    } cases[] = {
        {layers::kDefaultRaycastMask, "plain"},
        {LayerMask::everything(), "ignored"},
        {LayerMask::only(11), "target"},
        {LayerMask::only(11).with(layers::kIgnoreRaycast), "ignored"},
        {LayerMask::only(11).with(12), "target"},
        {LayerMask::only(4), ""},
        {LayerMask::nothing(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.value);
        EXPECT_EQ(struck({0, 0, 0}, {0, 0, 1}, c.mask), c.expect);
    }
}

TEST_F(Raycast, TriggersAreSeenUnlessTheirLayerIsMaskedOut) {
    box("zone", {0, 0, 3})->getComponent<BoxCollider>()->setTrigger(true);
    box("wall", {0, 0, 6});
    EXPECT_EQ(struck({0, 0, 0}, {0, 0, 1}), "zone");
    // Still a trigger, but now on a layer the default mask leaves out, so the ray goes on to the
    // wall.
    world().find("zone")->setLayer(layers::kIgnoreRaycast);
    steps(1);
    EXPECT_EQ(struck({0, 0, 0}, {0, 0, 1}), "wall");
}

TEST_F(Raycast, PartOfABodyReportsTheBodysTransform) {
    GameObject* target = object("target", {0, 0, 10});
    Rigidbody* rb = body(target);
    rb->setKinematic(true);
    // The part sits one unit above the body's own position, so the ray at y = 1 meets the part's
    // collider while the hit's transform must be that of the object carrying the body.
    GameObject* part = box("part", {0, 1, 10}, {1, 1, 1}, target->transform());
    // a collider under a plain (bodiless) parent keeps its own transform
    GameObject* shelf = object("shelf", {5, 0, 10});
    GameObject* bottle = box("bottle", {5, 0, 10}, {1, 1, 1}, shelf->transform());

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), part);
    EXPECT_EQ(hit.rigidbody.get(), rb);
    EXPECT_EQ(hit.transform.get(), target->transform());
    EXPECT_EQ(part->getComponent<BoxCollider>()->attachedRigidbody(), rb);

    ASSERT_TRUE(Physics::raycast({5, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), bottle);
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
    EXPECT_EQ(hit.transform.get(), bottle->transform());
}

TEST_F(Raycast, ColliderLeavesRaysWhileSwitchedOffAndComesBack) {
    struct Case {
        const char* what;
        std::function<void(GameObject*, bool)> set; // (the collider's object, on)
    } cases[] = {
        {"collider disabled",
         [](GameObject* go, bool on) { go->getComponent<BoxCollider>()->setEnabled(on); }},
        {"object deactivated", [](GameObject* go, bool on) { go->setActive(on); }},
        {"parent deactivated",
         [](GameObject* go, bool on) { go->transform()->parent()->gameObject()->setActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* holder = object("holder", {0, 0, 0});
        GameObject* wall = box("wall", {0, 0, 5}, {1, 1, 1}, holder->transform());
        box("back", {0, 0, 9});
        ASSERT_EQ(struck({0, 0, 0}, {0, 0, 1}), "wall");
        // In the last case this switches off the holder, not the wall: being inactive through a
        // parent must count the same as being inactive itself.
        c.set(wall, false);
        EXPECT_EQ(struck({0, 0, 0}, {0, 0, 1}), "back") << "at once, before any step";
        steps(2);
        EXPECT_EQ(struck({0, 0, 0}, {0, 0, 1}), "back");
        c.set(wall, true);
        // Coming back is also checked without a step in between.
        EXPECT_EQ(struck({0, 0, 0}, {0, 0, 1}), "wall");
        // Results are compared by name and each round reuses the same names, so a wall left from
        // an earlier round could pass for this one's.
        for (GameObject* go : world().roots()) world().destroyImmediate(go);
    }
}

TEST_F(Raycast, DestroyedColliderIsGoneAfterTheFrame) {
    GameObject* wall = box("wall", {0, 0, 5});
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
    // destroy is followed by a step before the check; a ray cast between the two is not covered
    // here.
    world().destroy(wall);
    steps(1);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(Raycast, StaticCollidersFollowTheirTransforms) {
    GameObject* rig = object("rig", {0, 0, 0});
    GameObject* wall = box("wall", {0, 0, 5}, {1, 1, 1}, rig->transform());
    ASSERT_EQ(struck({0, 0, 0}, {0, 0, 1}), "wall");
    wall->transform()->setPosition({3, 0, 5});
    steps(1);
    EXPECT_EQ(struck({0, 0, 0}, {0, 0, 1}), "");
    EXPECT_EQ(struck({3, 0, 0}, {0, 0, 1}), "wall");
    // The wall's own local position is untouched; the rig carries it from (3, 0, 5) to (3, 4, 5),
    // so a change above a collider has to reach it.
    rig->transform()->setPosition({0, 4, 0}); // moved by its parent
    steps(1);
    EXPECT_EQ(struck({3, 0, 0}, {0, 0, 1}), "");
    EXPECT_EQ(struck({3, 4, 0}, {0, 0, 1}), "wall");
    // moved between steps: the first query of the next frame sees it, or an explicit sync
    wall->transform()->setPosition({-3, 4, 5});
    Physics::syncTransforms();
    EXPECT_EQ(struck({-3, 4, 0}, {0, 0, 1}), "wall");
}

// Colliders are read again only when something at or above them changed: under a parent they
// were moved to, in a copy hung under a parent, after a layer change, and also when more of
// them change in one step than the physics keeps note of.
TEST_F(Raycast, StaticCollidersFollowNewParentsCopiesLayersAndCrowds) {
    GameObject* rig = object("rig", {0, 0, 0});
    GameObject* wall = box("wall", {0, 0, 5});
    steps(1);
    // The wall was made and stepped as a root first, so the physics must take up the new parent
    // before the rig's move can carry the wall to y = 4.
    wall->transform()->setParent(rig->transform());
    rig->transform()->setPosition({0, 4, 0});
    steps(1);
    EXPECT_EQ(struck({0, 4, 0}, {0, 0, 1}), "wall");
    GameObject* copy = world().instantiate(*wall, rig->transform());
    copy->setName("copy");
    copy->transform()->setLocalPosition({0, 0, 3}); // in front of the wall
    steps(1);
    // Moves wall and copy together; the copy, at z = 3, now hides the wall at z = 5 from the ray
    // at y = 8.
    rig->transform()->setPosition({0, 8, 0});
    steps(1);
    EXPECT_EQ(struck({0, 8, 0}, {0, 0, 1}), "copy");
    copy->setLayer(layers::kIgnoreRaycast);
    steps(1);
    EXPECT_EQ(struck({0, 8, 0}, {0, 0, 1}), "wall") << "its layer left the default mask";
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 1500; ++i) crowd.push_back(box("crowd", {static_cast<float>(i), 0, 50}));
    steps(1);
    // The whole crowd moves from z = 50 to 60 within one step. The last box is the one asked
    // about, and 59.5 rather than 49.5 proves that its move was read too.
    for (std::size_t i = 0; i < crowd.size(); ++i)
        crowd[i]->transform()->setPosition({static_cast<float>(i), 0, 60});
    crowd.back()->setName("last");
    steps(1);
    EXPECT_EQ(struck({1499, 0, 0}, {0, 0, 1}), "last");
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({1499, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 59.5f, kTol);
}

TEST_F(Raycast, SizeSetByGameCodeTakesEffect) {
    GameObject* wall = box("wall", {0, 0, 10});
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, kTol);
    // Half of the new depth is 3, so the face comes forward to 7 with no step run in between.
    wall->getComponent<BoxCollider>()->setSize({1, 1, 6});
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.0f, kTol);
    // set in at start, as builders do, before the object is created
    GameObject* late = nullptr;
    {
        World::ConstructionScope scope(world());
        late = object("late", {4, 0, 10});
        late->addComponent<SphereCollider>()->setRadius(2);
    }
    ASSERT_TRUE(Physics::raycast({4, 0, 0}, {0, 0, 1}, hit));
    // The radius of 2 set inside the scope is already in force on the first query: 10 - 2 = 8.
    EXPECT_NEAR(hit.distance, 8.0f, kTol);
    EXPECT_EQ(hit.collider->gameObject(), late);
}

TEST_F(Raycast, CopiesGetTheirOwnCollider) {
    GameObject* original = box("crate", {0, 0, 5});
    // Two units apart, the unit boxes leave a gap, so each ray can meet just one of them.
    GameObject* copy = world().instantiate(*original, Vec3{2, 0, 5}, Quat::identity());
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({2, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), copy);
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), original);
    world().destroy(original);
    steps(1);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
    // Destroying the original must not take the copy's collider with it.
    EXPECT_TRUE(Physics::raycast({2, 0, 0}, {0, 0, 1}));
}

} // namespace
