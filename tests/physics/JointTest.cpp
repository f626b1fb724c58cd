#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "physics/PhysicsFixture.h"
#include "platform/core/SlabPool.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/internal/Simulation.h"
#include "support/AllocationCounter.h"

using namespace mk;
using mk::test::PhysicsTest;

namespace {

constexpr float kDegrees = 57.29578f;

// A bar hanging by its top end from a block, as a lower arm from its elbow; rigs stand a few
// metres apart along x, one for each case of a table.
struct Rig {
    float x = 0;
    Rigidbody* block = nullptr;
    Rigidbody* bar = nullptr;

    Vec3 top() const { return {x, 2.8f, 0}; }
    /// How far the bar's top end is from where the block holds it.
    float gap() const { return Vec3::distance(bar->transform()->position(), top()); }
    /// Sets the bar turning about its top end at `w` (rad/s, world axes).
    void spin(Vec3 w) const {
        bar->setAngularVelocity(w);
        bar->setVelocity(Vec3::cross(w, bar->worldCenterOfMass() - top()));
    }
    /// Degrees the bar leans from hanging straight down.
    float lean() const {
        const float d = Vec3::dot(bar->transform()->up(), Vec3::up());
        return std::acos(std::clamp(d, -1.0f, 1.0f)) * kDegrees;
    }
};

struct Joints : PhysicsTest {
    Rig hang(float x) {
        Rig r;
        r.x = x;
        r.block = body(box("block", {x, 3, 0}, {0.4f, 0.4f, 0.4f}));
        r.block->setKinematic(true);
        GameObject* b = object("bar", r.top());
        box("piece", {x, 2.3f, 0}, {0.1f, 1, 0.1f}, b->transform());
        r.bar = body(b, 2);
        r.bar->setAngularDrag(2); // so a swing dies down
        return r;
    }
    template <class J> J* join(const Rig& r, Vec3 axis) {
        World::ConstructionScope scope(world());
        auto* j = r.bar->gameObject()->addComponent<J>();
        j->connectedBody = r.block;
        j->axis = axis;
        return j;
    }
};

// Swung hard either way, a hinge stops at the limit on that side; its angle grows with a
// right-hand turn about the axis, and the bar hangs straight again after.
TEST_F(Joints, AHingeSwingsAboutItsAxisUpToTheLimitOnEachSide) {
    struct Case {
        float spin; // rad/s about +x
        float peak;
    } const table[] = {{4, 50}, {-4, -20}};
    struct Run : Case {
        Rig rig;
        HingeJoint* hinge = nullptr;
        float seen = 0, worst = 0, widest = 0, sideways = 0;
        explicit Run(const Case& c) : Case(c) {}
    };
    std::vector<Run> cases;
    for (const Case& c : table) cases.emplace_back(c);
    float x = 0;
    for (Run& c : cases) {
        c.rig = hang(x += 3);
        c.hinge = join<HingeJoint>(c.rig, {1, 0, 0});
        c.hinge->minAngle = -20;
        c.hinge->maxAngle = 50;
    }
    steps(1);
    for (Run& c : cases) {
        ASSERT_TRUE(c.hinge->isSimulated());
        c.rig.spin({c.spin, 0, 0});
    }
    for (int i = 0; i < 150; ++i) {
        steps(1);
        for (Run& c : cases) {
            const float a = c.hinge->angle();
            if (std::abs(a) > std::abs(c.seen)) c.seen = a;
            c.worst = std::max(c.worst, c.hinge->limitExcess());
            c.widest = std::max(c.widest, c.rig.gap());
            c.sideways = std::max(c.sideways, std::abs(c.rig.bar->transform()->position().x - c.rig.x));
        }
    }
    steps(400);
    for (const Run& c : cases) {
        SCOPED_TRACE(c.spin);
        EXPECT_NEAR(c.seen, c.peak, 4);
        EXPECT_LT(c.worst, 4) << "held at the limit";
        EXPECT_LT(c.widest, 0.02f) << "the ends stay together";
        EXPECT_LT(c.sideways, 0.01f) << "it turns about its axis only";
        EXPECT_LT(c.rig.lean(), 3) << "it comes back down to hang";
    }
}

// A cone lets the bar swing as far as each of its two limits allows in that direction, and
// twist as far as the twist limit.
TEST_F(Joints, AConeHoldsEachSwingAndTheTwistToItsOwnLimit) {
    struct Case {
        const char* push;
        Vec3 spin;
        float swingPeak, twistPeak;
    } const table[] = {
        {"about the normal", {0, 0, 3}, 20, 0},
        {"about the third axis", {3, 0, 0}, 60, 0},
        {"about the axis itself", {0, 3, 0}, 0, 15},
    };
    struct Run : Case {
        Rig rig;
        ConeTwistJoint* cone = nullptr;
        float swing = 0, twist = 0, worst = 0, widest = 0;
        explicit Run(const Case& c) : Case(c) {}
    };
    std::vector<Run> cases;
    for (const Case& c : table) cases.emplace_back(c);
    float x = 0;
    for (Run& c : cases) {
        c.rig = hang(x += 3);
        c.rig.bar->setUseGravity(false);
        c.cone = join<ConeTwistJoint>(c.rig, {0, -1, 0});
        c.cone->normal = {0, 0, 1};
        c.cone->swingLimit1 = 20;
        c.cone->swingLimit2 = 60;
        c.cone->twistLimit = 15;
    }
    steps(1);
    for (Run& c : cases) c.rig.spin(c.spin);
    for (int i = 0; i < 100; ++i) {
        steps(1);
        for (Run& c : cases) {
            c.swing = std::max(c.swing, c.rig.lean());
            c.twist = std::max(c.twist, std::abs(c.cone->twistAngle()));
            c.worst = std::max(c.worst, c.cone->limitExcess());
            c.widest = std::max(c.widest, c.rig.gap());
        }
    }
    for (const Run& c : cases) {
        SCOPED_TRACE(c.push);
        EXPECT_NEAR(c.swing, c.swingPeak, 5);
        EXPECT_NEAR(c.twist, c.twistPeak, 4);
        EXPECT_LT(c.worst, 5);
        EXPECT_LT(c.widest, 0.02f);
    }
}

// Between two kinematic bodies a joint rests (both follow their transforms); releasing one
// sets it to work, and an inactive body takes it out until it is back.
TEST_F(Joints, AJointHoldsOnlyWhileOneOfItsBodiesIsSimulatedAndBothAreThere) {
    Rig r = hang(0);
    r.bar->setKinematic(true);
    auto* hinge = join<HingeJoint>(r, {1, 0, 0});
    steps(1);
    EXPECT_FALSE(hinge->isSimulated());
    r.bar->transform()->setPosition({1, 2.8f, 0}); // a pose from an animation, say: followed
    steps(2);
    EXPECT_NEAR(r.bar->transform()->position().x, 1, 1e-5f);
    r.bar->transform()->setPosition(r.top());
    r.bar->setKinematic(false);
    steps(1);
    EXPECT_TRUE(hinge->isSimulated());
    r.block->gameObject()->setActive(false);
    steps(1);
    EXPECT_FALSE(hinge->isSimulated());
    steps(20);
    EXPECT_LT(r.bar->transform()->position().y, 2.6f) << "let go, it falls";
    r.block->gameObject()->setActive(true);
    r.bar->transform()->setPosition(r.top());
    r.bar->setVelocity({});
    steps(1);
    EXPECT_TRUE(hinge->isSimulated());
    steps(20);
    EXPECT_LT(r.gap(), 0.02f) << "held again";
}

// The joint goes with either of its bodies, or with its own component; what is left of the
// pair falls free.
TEST_F(Joints, DestroyingEitherBodyOrTheJointLetsGo) {
    const std::string gone[] = {"block", "bar body", "joint"};
    Rig rigs[3];
    for (int i = 0; i < 3; ++i) {
        rigs[i] = hang(3.0f * static_cast<float>(i));
        join<HingeJoint>(rigs[i], {1, 0, 0});
    }
    steps(1);
    ASSERT_EQ(physics().scene().jointCount(), 3u);
    world().destroy(rigs[0].block->gameObject());
    world().destroy(rigs[1].bar);
    world().destroy(rigs[2].bar->gameObject()->getComponent<HingeJoint>());
    steps(30);
    EXPECT_EQ(physics().scene().jointCount(), 0u);
    for (int i : {0, 2}) EXPECT_LT(rigs[i].bar->transform()->position().y, 2.5f) << gone[i] << ": falls free";
    for (int i : {1, 2}) EXPECT_NEAR(rigs[i].block->transform()->position().y, 3, 1e-4f) << gone[i];
}

// Bodies nested in one another's transforms, the deepest made first: each is written where
// the simulation put it after the ones above it have moved it along, so the chain stays joined.
TEST_F(Joints, AChainOfBodiesNestedInOneAnotherStaysJoined) {
    GameObject* top = box("top", {0, 3, 0}, {0.3f, 0.3f, 0.3f});
    GameObject* mid = object("mid", {0, 2.85f, 0}, top->transform());
    box("midPiece", {0, 2.6f, 0}, {0.1f, 0.5f, 0.1f}, mid->transform());
    GameObject* low = object("low", {0, 2.35f, 0}, mid->transform());
    box("lowPiece", {0, 2.1f, 0}, {0.1f, 0.5f, 0.1f}, low->transform());
    Rigidbody* lowBody = body(low);
    Rigidbody* midBody = body(mid);
    Rigidbody* topBody = body(top);
    topBody->setKinematic(true);
    {
        World::ConstructionScope scope(world());
        auto* upper = mid->addComponent<ConeTwistJoint>();
        upper->connectedBody = topBody;
        upper->axis = {0, -1, 0};
        upper->swingLimit1 = upper->swingLimit2 = 80;
        auto* lower = low->addComponent<HingeJoint>();
        lower->connectedBody = midBody;
        lower->minAngle = -90;
        lower->maxAngle = 90;
    }
    steps(1);
    midBody->setAngularVelocity({0, 0, 6});
    lowBody->setAngularVelocity({8, 0, 0});
    float widest = 0;
    for (int i = 0; i < 120; ++i) {
        steps(1);
        widest = std::max(widest, Vec3::distance(mid->transform()->position(), {0, 2.85f, 0}));
        // the lower piece's top end against where the middle piece's bottom end is now
        const Vec3 held = mid->transform()->position() + mid->transform()->rotation() * Vec3{0, -0.5f, 0};
        widest = std::max(widest, Vec3::distance(low->transform()->position(), held));
    }
    EXPECT_LT(widest, 0.03f);
}

// Made with the level, a joint costs the steps nothing: a ragdoll falling and swinging
// allocates no block once it has been let go.
TEST_F(Joints, SwingingJointsAllocateNothing) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    Rig r = hang(0);
    r.bar->setKinematic(true);
    auto* hinge = join<HingeJoint>(r, {1, 0, 0});
    hinge->minAngle = -30;
    hinge->maxAngle = 30;
    steps(2);
    r.bar->setKinematic(false);
    r.block->setKinematic(false);
    steps(2); // the step that lets them go lays out their bodies again
    const long made = test::AllocationCounter::during([&] { steps(150); });
    // where every block goes to the heap (under the address sanitizer) only the fall is checked
    if (SlabPool::pooling()) {
        EXPECT_EQ(made, 0);
    }
    EXPECT_LT(r.block->transform()->position().y, 0.5f) << "they fell to the floor";
    EXPECT_LT(hinge->limitExcess(), 4);
}

// A jointed arm thrown down flat onto a slab as thin as the levels' ground falls further in a
// step than its forearm is thick. Swept, no part of it ends inside the slab, whatever order
// its bodies, its joint and the slab came in (and so whatever order the pairs are solved in).
TEST_F(Joints, AContinuousArmThrownOntoAThinSlabStaysOnItWhateverTheOrder) {
    enum Part { Slab, Upper, Fore };
    const std::vector<std::vector<Part>> orders = {{Slab, Upper, Fore}, {Slab, Fore, Upper},
                                                   {Upper, Slab, Fore}, {Upper, Fore, Slab},
                                                   {Fore, Slab, Upper}, {Fore, Upper, Slab}};
    struct Arm {
        GameObject *slab, *upper, *fore;
        Rigidbody *upperBody = nullptr, *foreBody = nullptr;
        float lowest = 10;
    };
    std::vector<Arm> arms;
    float x = 0;
    for (const auto& order : orders) {
        Arm a;
        x += 3;
        a.slab = object("slab", {x, -0.05f, 0});
        a.upper = object("upper", {x - 0.3f, 0.5f, 0});
        a.upper->transform()->setLocalEulerAngles({0, 0, 90}); // lying along x
        a.fore = object("fore", {x - 0.02f, 0.5f, 0}, a.upper->transform());
        const Vec3 upperSize{0.08f, 0.28f, 0.08f}, foreSize{0.07f, 0.26f, 0.07f};
        for (Part p : order) {
            if (p == Slab) {
                a.slab->addComponent<BoxCollider>()->setSize({2, 0.1f, 2});
                continue;
            }
            GameObject* limb = p == Upper ? a.upper : a.fore;
            GameObject* piece = object("piece", {}, limb->transform());
            piece->transform()->setLocalPosition({0, p == Upper ? -0.14f : -0.13f, 0});
            piece->transform()->setLocalRotation(Quat::identity());
            piece->addComponent<BoxCollider>()->setSize(p == Upper ? upperSize : foreSize);
            Rigidbody* b = body(limb, p == Upper ? 2.5f : 2);
            b->setContinuous(true);
            (p == Upper ? a.upperBody : a.foreBody) = b;
        }
        arms.push_back(a);
    }
    {
        World::ConstructionScope scope(world());
        for (Arm& a : arms) {
            auto* elbow = a.fore->addComponent<HingeJoint>();
            elbow->connectedBody = a.upperBody;
            elbow->axis = {0, 0, 1};
            elbow->minAngle = -10;
            elbow->maxAngle = 140;
        }
    }
    steps(1);
    for (Arm& a : arms)
        for (Rigidbody* b : {a.upperBody, a.foreBody}) b->setVelocity({0, -4, 0});
    for (int i = 0; i < 100; ++i) {
        steps(1);
        for (Arm& a : arms)
            for (Rigidbody* b : {a.upperBody, a.foreBody})
                a.lowest = std::min(a.lowest, b->worldCenterOfMass().y);
    }
    for (std::size_t i = 0; i < arms.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(arms[i].lowest, 0.02f) << "no limb's middle goes into the slab";
    }
}

} // namespace
