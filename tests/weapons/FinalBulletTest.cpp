/*
 * Follows the final-bullet sequence from its trigger to the strike. The test wires an inactive set
 * with a bullet body, cameras and a spinning part, puts a box in its path, and has the player
 * start it. It then checks the switch of view and controls, the short delay, the speeding up and
 * the state after impact.
 */
#include "game/weapons/Finalbullet.h"

#include <gtest/gtest.h>

#include "game/weapons/CameraControllesAssaults.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/LevelHud.h"
#include "gamesupport/RigFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

using namespace mk;

namespace {

class FinalShot : public test::RigTest {};

TEST_F(FinalShot, TheSetStartsOnceThenTheBulletSpeedsUpToItsCapAndStrikes) {
    test::LevelHud hud = test::LevelHud::build(program.world());
    buildRig();
    rig.root->transform()->setPosition({0, 0, -40}); // the cap is half the rig's distance from the origin
    World& w = program.world();
    Finalbullet* shot = nullptr;
    {
        World::ConstructionScope scope(w);
        GameObject* set = w.create("Finalset");
        // Stays inactive while its references are filled in, because Enablefinalbulletnow is what
        // switches it on.
        set->setActive(false);
        set->transform()->setPosition({0, 1, -30});
        shot = set->addComponent<Finalbullet>();
        auto* body = set->addComponent<Rigidbody>();
        body->setUseGravity(false);
        body->setKinematic(true);
        set->addComponent<BoxCollider>()->setSize({0.1f, 0.1f, 0.3f});
        shot->Bulletobj = body;
        shot->Maincamera = rig.mainCamera;
        shot->Followcamera = w.create("Followcamera")->addComponent<Camera>();
        shot->Bullettransform = w.create("Spin", set->transform())->transform();
        rig.player->Finalset = set;
    }
    test::scene::box(w, "Villain", {0, 1, 0}, {1, 2, 1});

    rig.player->Enablefinalbulletnow();
    EXPECT_TRUE(rig.player->Finalbulletnow);
    EXPECT_TRUE(shot->gameObject()->activeSelf());
    EXPECT_FALSE(rig.aim->enabled());
    EXPECT_EQ(hud.allControls->transform()->localScale(), Vec3::zero());
    EXPECT_EQ(rig.mainCamera->cullingMask(), LayerMask::nothing());
    EXPECT_FLOAT_EQ(shot->Followcamera->fieldOfView(), 15);
    rig.player->Enablefinalbulletnow(); // once only
    // The set is active but the bullet still waits. It is moving once the next 0.16 s have passed.
    EXPECT_FALSE(shot->Movenow);

    seconds(0.16f);
    EXPECT_TRUE(shot->Movenow);
    float last = shot->currentSpeed();
    seconds(0.5f);
    EXPECT_GT(shot->currentSpeed(), last);
    // The rig stands 40 units from the origin, so the cap is 40 / 2 = 20.
    EXPECT_LE(shot->currentSpeed(), 20.0f);
    // The bullet starts at z = -30, level with the box at the origin. The frame limit ends the
    // wait if it misses, and the assertion after it then fails.
    for (int i = 0; i < 300 && !shot->Lookcharacternow; ++i) frames(1);
    ASSERT_TRUE(shot->Lookcharacternow);
    ASSERT_NE(shot->struck(), nullptr);
    EXPECT_EQ(shot->struck()->name(), "Villain");
    EXPECT_FALSE(shot->Bullettransform->gameObject()->activeSelf());
    EXPECT_TRUE(shot->Bulletobj->isKinematic());
}

} // namespace
