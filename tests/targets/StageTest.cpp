/*
 * Plays two short target scenes on the shared fixture. Each is built in code, hit through one
 * bottle's body with bulletThrough, then left to the physics for a few seconds. The first follows
 * a released crate down to a second bottle and checks the score it earns. The second counts the
 * alerts that burst pieces cause as they fall through a trigger box. Objects placed with place
 * have already run a frame when the call returns.
 */
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Applydamage.h"
#include "game/targets/CheckAIplayeralert.h"
#include "game/targets/Dropobjectcontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "targets/MessageProbe.h"
#include "targets/TargetFixture.h"

using namespace mk;
using mk::test::MessageProbe;
using mk::test::TargetPrefabs;

namespace {

using Stage = test::TargetTest;

TEST_F(Stage, BurstBottleDropsTheHeldCrateWhichThenScoresOnTheBottleBelowForThePlayer) {
    Dropobjectcontroller* drop = nullptr;
    Rigidbody* crate = nullptr;
    Applydamage* crateDamage = nullptr;
    GameObject* shelf = nullptr;
    {
        World::ConstructionScope scope(world());
        GameObject* c = world().create("Crate");
        // Straight above the bottle at {2, 0, 6} and two units to the side of the trigger bottle,
        // so its fall leads to the lower one.
        c->transform()->setPosition({2, 3, 6});
        c->addComponent<BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
        crate = c->addComponent<Rigidbody>();
        crateDamage = c->addComponent<Applydamage>();
        // Starts as AIplayertype so that the later change to Playertype shows the release itself
        // handed the crate to the player.
        crateDamage->_currentDamagereftype = Damagereftype::AIplayertype;
        shelf = world().create("Shelf");
        drop = shelf->addComponent<Dropobjectcontroller>();
        drop->Allrigidbodies = {crate};
    }
    GameObject* trigger = place(TargetPrefabs::kBottle, {0, 1, 6}, shelf->transform());
    GameObject* below = place(TargetPrefabs::kBottle, {2, 0, 6});
    place(TargetPrefabs::kBottle, {-3, 0, 6}); // keeps the level going

    EXPECT_TRUE(crate->isKinematic());
    seconds(1);
    EXPECT_NEAR(crate->transform()->position().y, 3.0f, 1e-4f) << "held in place";

    bulletThrough(part(trigger, "Body"));
    EXPECT_FALSE(crate->isKinematic());
    EXPECT_EQ(crateDamage->_currentDamagereftype, Damagereftype::Playertype);
    seconds(1.5f);
    // From y 3 to below -1 is a drop of over 4 units, past the bottle placed at y 0.
    EXPECT_LT(crate->transform()->position().y, -1.0f);
    EXPECT_LE(below->getComponent<AIBasescript>()->Maximumshots, 0);
    EXPECT_EQ(UIcontrol::Score, 5 + 10 + 5) << "the burst bottle's body, then the neck and body below";
}

TEST_F(Stage, AlertZoneWarnsTheRootOfBurstPiecesAndNothingElse) {
    aimAlong(Vec3::down()); // a shot from above: the pieces go straight up and come back down
    {
        World::ConstructionScope scope(world());
        GameObject* zone = world().create("Alert");
        // Two units high around y -3, the zone spans y -4 to -2, so a ball that starts at y 0 and
        // ends below -5 has crossed all of it.
        zone->transform()->setPosition({0, -3, 6});
        auto* box = zone->addComponent<BoxCollider>();
        box->setSize({10, 2, 10});
        box->setTrigger(true);
        zone->addComponent<CheckAIplayeralert>();
    }
    GameObject* bottle = place(TargetPrefabs::kBottle, {0, 1, 6});
    auto* root = bottle->addComponent<MessageProbe>();
    // Pieces sits between each piece and the root, so an alert sent upwards from a piece itself
    // would show up here.
    auto* holder = bottle->transform()->find("Pieces")->gameObject()->addComponent<MessageProbe>();
    GameObject* ball = world().create("Ball");
    ball->transform()->setPosition({3, 0, 6});
    ball->addComponent<SphereCollider>()->setRadius(0.2f);
    ball->addComponent<Rigidbody>();
    auto* bystander = ball->addComponent<MessageProbe>();

    bulletThrough(part(bottle, "Body"));
    seconds(1.5f);
    EXPECT_EQ(bystander->alerted, 0) << "a falling thing off the piece layer";
    EXPECT_LT(ball->transform()->position().y, -5.0f) << "it went through the zone";
    EXPECT_EQ(root->alerted, 0) << "the pieces are still up";
    seconds(3.5f);
    EXPECT_EQ(root->alerted, TargetPrefabs::kPieceCount) << "once for each piece";
    EXPECT_EQ(holder->alerted, 0) << "sent from the root, upwards";
}

} // namespace
