/*
 * Covers how the kinds of target differ once bullets hit them: dummies whose board falls or rises
 * by type, a drone animated through its parent, and which prefabs count towards finishing a level.
 * The dummy tests read the board's state at set times around its 1.5 s on the ground. The drone is
 * built by hand in its fixture, so each link between rig, body and hull is in view. Registration
 * is read from the HUD's target list, whose emptying ends the level in the last test.
 */
#include <memory>
#include <string>

#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/AIdronescript.h"
#include "game/targets/AIhumantarget.h"
#include "game/targets/Bullethitscript.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "targets/MessageProbe.h"
#include "targets/TargetFixture.h"

using namespace mk;
using mk::test::TargetPrefabs;

namespace {

using Kinds = test::TargetTest;

TEST_F(Kinds, FallingDummiesFollowTheirTypeAndAFalldownAndupBoardStaysDownAfterItsLastHit) {
    struct Case {
        ParentRotation type;
        // board state shortly after each of the three hits and 1.6 s after it
        const char* states;
    };
    const Case cases[] = {
        {ParentRotation::falldownAndup, "Down Up Down Up Down Down"},
        {ParentRotation::falldown, "Down Down Down Down Down Down"},
        {ParentRotation::none, "Idle Idle Idle Idle Idle Idle"},
        {ParentRotation::breakble, "Idle Idle Idle Idle Idle Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        GameObject* dummy = place(TargetPrefabs::kHumantarget, {0, 0, 10});
        auto* target = dummy->getComponent<AIhumantarget>();
        target->currentType = c.type;
        Animator* board = target->Humantargetboardanim.get();
        std::string seen;
        for (int hit = 0; hit < 3; ++hit) {
            bulletThrough(part(dummy, "Board/Chest"));
            frames(2);
            seen += std::string(board->currentStateName()) + " ";
            seconds(1.4f);
            // Accepts Idle for the types that do not fall, but anything other than Down for the
            // rest: a board that got up early, 1.4 s after the hit, fails here.
            EXPECT_EQ(board->currentStateName(), board->isInState("Idle") ? "Idle" : "Down")
                << "it lies for the full 1.5 s";
            seconds(0.2f);
            // Now 1.6 s after the hit, just past the 1.5 s lie. No space follows the last word, so
            // the text can be compared whole.
            seen += std::string(board->currentStateName()) + (hit < 2 ? " " : "");
        }
        EXPECT_EQ(seen, c.states);
        EXPECT_LE(target->Maximumshots, 0);
        seconds(2);
        // Cuts out the word after the last space, the state after the third hit, and expects it to
        // hold for two more seconds.
        EXPECT_EQ(board->currentStateName(),
                  std::string(c.states).substr(std::string(c.states).rfind(' ') + 1))
            << "nothing more happens";
        world().destroy(dummy);
        frames(1);
    }
}

TEST_F(Kinds, DummyBoardLiesFlatWhileDownWithItsPartsOnIt) {
    GameObject* dummy = place(TargetPrefabs::kHumantarget, {0, 0, 10});
    Transform* chest = part(dummy, "Board/Chest")->transform();
    const float standing = chest->position().y;
    bulletThrough(part(dummy, "Board/Chest"));
    seconds(0.5f);
    // A standing board's up axis has y = 1; lying flat it is horizontal, so y is close to 0. The
    // chest must come down with it.
    EXPECT_LT(std::abs(dummy->transform()->find("Board")->up().y), 0.05f);
    EXPECT_LT(chest->position().y, 0.2f);
    // Two seconds after the hit the 1.5 s lie is over, and the chest must be back at the height it
    // was read at first.
    seconds(1.5f);
    EXPECT_NEAR(chest->position().y, standing, 1e-3f);
}

// Builds a drone as a child of an animated rig. The animator and the probe sit on the parent, the
// shot count on the body, and the collider and score on the hull, which points back to the drone.
// A hit therefore enters at the hull and has to reach the parent to be seen.
class Drone : public test::TargetTest {
protected:
    GameObject* rig = nullptr;
    GameObject* smoke = nullptr;
    GameObject* rotor = nullptr;
    AIdronescript* drone = nullptr;
    Bullethitscript* hull = nullptr;

    void SetUp() override {
        TargetTest::SetUp();
        auto controller = std::make_shared<AnimatorController>("Drone");
        controller->addTrigger("Hitanim");
        controller->addState("Fly", AnimClip("Fly", 1, true));
        controller->addState("Hit", AnimClip("Hit", 0.2f));
        controller->addAnyStateTransition("Hit").whenTrigger("Hitanim").canTransitionToSelf(true);
        // The hit clip plays its full 0.2 s before flying resumes, so the 0.5 s wait between hits
        // in the test is enough to be in Fly again.
        controller->addTransition("Hit", "Fly").exitTime(1);
        // Held to the end of `SetUp`, so the drone does not start before its hull, its parent and
        // its object lists are complete.
        World::ConstructionScope scope(world());
        rig = world().create("DroneRig");
        rig->addComponent<Animator>()->setController(controller);
        rig->addComponent<test::MessageProbe>(); // stands for the drone's mover
        GameObject* body = world().create("Drone", rig->transform());
        body->transform()->setPosition({0, 3, 10});
        drone = body->addComponent<AIdronescript>();
        // The first hit leaves it flying and the second destroys it, which gives the tests one of
        // each.
        drone->Maximumshots = 2;
        GameObject* hullObject = world().create("Hull", body->transform());
        hullObject->setLayer(11);
        hullObject->addComponent<BoxCollider>()->setSize({1, 0.3f, 1});
        hull = hullObject->addComponent<Bullethitscript>();
        hull->Scoretoassign = 10;
        hull->CurrentAIbasescript = drone;
        smoke = world().create("Smoke");
        // Smoke starts off and the rotor on; destruction swaps them, so both must change to pass.
        smoke->setActive(false);
        rotor = world().create("Rotor");
        drone->Enableobjects = {smoke};
        drone->Disableobjets = {rotor};
    }
    Animator* anim() const { return rig->getComponent<Animator>(); }
};

TEST_F(Drone, ParentPlaysHitanimOnEveryHitTheDestroyingOneToo) {
    frames(1);
    ASSERT_EQ(hud.control->AllAIproperties.size(), 1u);
    ASSERT_EQ(drone->Allanimators.size(), 1u);
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        ASSERT_TRUE(anim()->isInState("Fly"));
        bulletThrough(hull);
        // Read before another frame runs, so it shows what the hit itself left behind.
        EXPECT_TRUE(anim()->enabled()) << "even though the destroying hit froze it";
        frames(1);
        EXPECT_TRUE(anim()->isInState("Hit"));
        EXPECT_EQ(smoke->activeSelf(), hit == 2);
        EXPECT_EQ(rotor->activeSelf(), hit == 1);
        seconds(0.5f);
    }
    EXPECT_FALSE(rig->getComponent<test::MessageProbe>()->enabled()) << "its mover is frozen";
    // The destroyed drone has been detached from its rig and no longer follows it.
    EXPECT_EQ(drone->transform()->parent(), nullptr);
    EXPECT_TRUE(hud.control->AllAIproperties.empty());
}

TEST_F(Drone, WithoutAParentAnimatorOnlyTheHitRuleRuns) {
    // Removes the animator component while the rig object stays, and does so before the first
    // frame.
    world().destroy(anim());
    frames(1);
    bulletThrough(hull);
    bulletThrough(hull);
    EXPECT_LE(drone->Maximumshots, 0);
    EXPECT_TRUE(smoke->activeSelf());
}

TEST_F(Kinds, PlatesAndGenericTargetsStayOutOfTheLevelsListSoBreakingThemNeverEndsALevel) {
    struct Case {
        const char* path;
        bool registers;
    };
    const Case cases[] = {{TargetPrefabs::kBottle, true},
                          {TargetPrefabs::kBoard, true},
                          {TargetPrefabs::kHumantarget, true},
                          {TargetPrefabs::kPlate, false},
                          {TargetPrefabs::kBaloon, false}};
    auto& list = hud.control->AllAIproperties;
    for (const Case& c : cases) {
        GameObject* target = place(c.path, {0, 0, 10});
        EXPECT_EQ(list.size(), c.registers ? 1u : 0u) << c.path;
        world().destroy(target);
        frames(1);
        // Whatever the destroyed target left in the list goes too, so the next case counts from
        // zero.
        list.clear();
    }

    GameObject* bottle = place(TargetPrefabs::kBottle, {-1, 0, 6});
    GameObject* plate = place(TargetPrefabs::kPlate, {1, 0, 6});
    // The unregistered plate breaks first while a registered bottle stands, then the bottle: the
    // level may end only at the second step.
    bulletThrough(part(plate, "Face"));
    seconds(0.3f);
    EXPECT_LE(plate->getComponent<AIBasescript>()->Maximumshots, 0);
    EXPECT_FALSE(UIcontrol::Levelfinished) << "the bottle is still standing";
    bulletThrough(part(bottle, "Body"));
    seconds(0.3f);
    EXPECT_TRUE(UIcontrol::Levelfinished) << "no registered target left, score short";
}

} // namespace
