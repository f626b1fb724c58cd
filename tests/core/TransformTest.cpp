/*
 * Builds small trees of game objects in a test world, changes one node and reads the effect on
 * another: world and local poses, activity, and the list of changes kept by the world's pose
 * watch. The pose tests compare vectors through expectNear. The last test follows a transform and
 * drains the watch after each group of changes, so its steps build on one another and their order
 * matters.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/TestProgram.h"

using namespace mk;

namespace {

// The tolerance holds for each component on its own, not for the distance between the points.
// Angles in degrees need a wider one than the default, as the lookAt test passes.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Transforms : ::testing::Test {
    test::TestProgram program;
    World& world() { return program.world(); }
};

TEST_F(Transforms, WorldPoseComposesThroughParents) {
    GameObject* p = world().create("p");
    p->transform()->setPosition({10, 0, 0});
    p->transform()->setEulerAngles({0, 90, 0});
    p->transform()->setLocalScale({2, 2, 2});
    GameObject* c = world().create("c", p->transform());
    c->transform()->setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0, 0),
    // then moved by the parent's (10, 0, 0). Scale, rotation and translation must apply in that
    // order.
    expectNear(c->transform()->position(), {12, 0, 0});
    expectNear(c->transform()->forward(), {1, 0, 0});
    expectNear(c->transform()->lossyScale(), {2, 2, 2});
    // Setting a world position runs the same chain backwards: the offset (0, 4, 0) from the parent
    // is not changed by a turn about y, and halving it for the scale gives (0, 2, 0).
    c->transform()->setPosition({10, 4, 0});
    expectNear(c->transform()->localPosition(), {0, 2, 0});
    expectNear(p->transform()->inverseTransformPoint(p->transform()->transformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(Transforms, DetachKeepsTheWorldPose) {
    GameObject* p = world().create("p");
    p->transform()->setPosition({1, 2, 3});
    p->transform()->setEulerAngles({0, 45, 0});
    GameObject* c = world().create("c", p->transform());
    c->transform()->setLocalPosition({0, 0, 5});
    c->transform()->setLocalEulerAngles({10, 0, 0});
    // Taken before the detach. With the parent yawed by 45 degrees and moved off the origin,
    // merely keeping the local values would give a different world pose.
    Vec3 wp = c->transform()->position();
    Vec3 wf = c->transform()->forward();
    c->transform()->detach();
    EXPECT_EQ(c->transform()->parent(), nullptr);
    expectNear(c->transform()->position(), wp);
    expectNear(c->transform()->forward(), wf);
    EXPECT_EQ(p->transform()->childCount(), 0);
}

TEST_F(Transforms, ReparentingWithoutKeepingWorldPoseKeepsLocal) {
    GameObject* a = world().create("a");
    a->transform()->setPosition({5, 0, 0});
    GameObject* b = world().create("b");
    b->transform()->setPosition({1, 1, 1});
    // With false the local numbers stay and the world pose moves: (1, 1, 1) under a parent at (5,
    // 0, 0) lands at (6, 1, 1).
    b->transform()->setParent(a->transform(), false);
    expectNear(b->transform()->localPosition(), {1, 1, 1});
    expectNear(b->transform()->position(), {6, 1, 1});
}

TEST_F(Transforms, ParentingUnderADescendantIsRefused) {
    GameObject* a = world().create("a");
    GameObject* b = world().create("b", a->transform());
    // This would close a loop, a under b under a. The call leaves both parent links as they were.
    a->transform()->setParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
}

TEST_F(Transforms, LookAtTurnsForwardToTheTarget) {
    GameObject* a = world().create("a");
    a->transform()->setPosition({0, 0, 0});
    a->transform()->lookAt(Vec3{3, 0, 3});
    expectNear(a->transform()->forward(), Vec3{1, 0, 1}.normalized());
    expectNear(a->transform()->eulerAngles(), {0, 45, 0}, 1e-2f);
}

TEST_F(Transforms, FindByPathAndActivityFollowsTheParent) {
    GameObject* root = world().create("root");
    GameObject* a = world().create("a", root->transform());
    GameObject* b = world().create("b", a->transform());
    EXPECT_EQ(root->transform()->find("a/b"), b->transform());
    EXPECT_EQ(root->transform()->find("a/x"), nullptr);
    // activeSelf is the object's own flag and stays true; activeInHierarchy also needs every
    // ancestor active. Moving b to the top level below is enough to bring it back.
    root->setActive(false);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(b->activeInHierarchy());
    b->transform()->setParent(nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
}

// What the physics reads back: the transforms that changed at or above a followed one,
// each once, in the order they first changed; nothing for changes elsewhere.
std::vector<std::string> drained(World& w) {
    std::vector<std::string> names;
    // Draining also empties the list, so a call whose result is dropped clears earlier changes
    // before a new group.
    EXPECT_TRUE(w.poseWatch().drain([&](Transform& t) { names.push_back(t.name()); }));
    return names;
}

TEST_F(Transforms, ChangesAtOrAboveAFollowedTransformAreToldOnce) {
    using Names = std::vector<std::string>;
    GameObject* root = world().create("root");
    GameObject* arm = world().create("arm", root->transform());
    GameObject* hand = world().create("hand", arm->transform());
    GameObject* other = world().create("other", root->transform());
    GameObject* elsewhere = world().create("elsewhere");
    drained(world());
    hand->transform()->follow();
    root->transform()->setPosition({1, 0, 0});
    hand->transform()->setLocalScale({2, 2, 2});
    // The second move of root adds no entry and does not change its place: root was first, then
    // hand.
    root->transform()->setPosition({2, 0, 0});
    other->transform()->setPosition({0, 1, 0});
    elsewhere->transform()->setPosition({0, 1, 0});
    EXPECT_EQ(drained(world()), (Names{"root", "hand"})) << "a sibling's or a stranger's move is not told";
    arm->setLayer(3);
    arm->setActive(false);
    EXPECT_EQ(drained(world()), (Names{"arm"})) << "a layer or activity change counts as a change";
    // moved under another parent, the follower goes with it
    hand->transform()->setParent(elsewhere->transform());
    drained(world());
    root->transform()->setPosition({3, 0, 0});
    elsewhere->transform()->setPosition({0, 2, 0});
    EXPECT_EQ(drained(world()), (Names{"elsewhere"}));
    // a copy hung under a parent brings its followers; a destroyed one takes them along
    hand->transform()->unfollow();
    arm->transform()->follow();
    GameObject* copy = world().instantiate(*root, elsewhere->transform());
    drained(world());
    copy->transform()->find("arm")->follow();
    elsewhere->transform()->setPosition({0, 3, 0});
    EXPECT_EQ(drained(world()), (Names{"elsewhere"}));
    GameObject* copiedArm = copy->transform()->find("arm")->gameObject();
    // Leaves the copied arm with a change not yet drained when it is destroyed, so the destruction
    // must also take it off the pending list.
    copiedArm->transform()->setPosition({0, 0, 1});
    world().destroyImmediate(copy);
    elsewhere->transform()->setPosition({0, 4, 0});
    EXPECT_EQ(drained(world()), Names{}) << "the destroyed arm left the watch, and nothing is followed below";
    EXPECT_FALSE(elsewhere->transform()->followedAtOrBelow());
}

} // namespace
