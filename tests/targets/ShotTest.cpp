/*
 * Fires the rig's bullet by touch at prefabs standing straight ahead and checks what the hit does
 * to them: a bottle is shot through and bursts, a board stops the bullet and drops its face. SetUp
 * builds the level and the rig without the hit camera, so nothing has to be waited out before the
 * bullet flies. The tests then step frames until the damage or the bullet's end shows, and read
 * the score a little later.
 */
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/weapons/BulletDummy.h"
#include "gamesupport/LevelHud.h"
#include "gamesupport/RigFixture.h"
#include "gamesupport/TargetPrefabs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "targets/MessageProbe.h"

using namespace mk;
using mk::test::TargetPrefabs;

namespace {

// The prefabs under real shots: the rig's main camera at (0, 1, 0) looks down +z.
class Shot : public test::RigTest {
protected:
    test::LevelHud hud;

    void SetUp() override {
        Prefs::setString("IsPlayingSound", "false");
        TargetPrefabs::registerAll(*program);
        hud = test::LevelHud::build(program.world());
        buildRig({.hitCamera = genericShooter::Showhitanim::Dontshowhitcamera});
        UIcontrol::targetScore = 1000;
        TargetPrefabs::place(TargetPrefabs::kBottle, {4, 0, 20}); // keeps the level going
    }
    // The piece must exist, because the result of find is dereferenced unchecked.
    GameObject* piece(GameObject* root, int i) {
        return root->transform()->find("Pieces/Piece" + std::to_string(i))->gameObject();
    }
    void untilBulletEnds() {
        // The bullet's end is read from its object going inactive; 150 frames is the limit if that
        // never happens.
        for (int i = 0; i < 150 && rig.bullet->gameObject()->activeSelf(); ++i) frames(1);
    }
};

TEST_F(Shot, ABottleShotThroughBurstsDownRangeAndTellsItsStage) {
    GameObject* shelf = program.world().create("Shelf");
    // The probe sits on the bottle's parent, so it counts the damage messages that reach the
    // stage; exactly one is expected.
    auto* stage = shelf->addComponent<test::MessageProbe>();
    GameObject* bottle = TargetPrefabs::place(TargetPrefabs::kBottle, {0, 0.4f, 8}, shelf->transform());
    frames(1);
    shootByTouch();
    for (int i = 0; i < 50 && bottle->getComponent<AIBasescript>()->Maximumshots > 0; ++i) frames(1);
    ASSERT_LE(bottle->getComponent<AIBasescript>()->Maximumshots, 0);
    EXPECT_EQ(stage->damaged, 1);
    // The velocities are read one frame after the damage, when the burst has been applied to the
    // pieces.
    frames(1);
    for (int i = 0; i < TargetPrefabs::kPieceCount; ++i) {
        const Vec3 v = piece(bottle, i)->getComponent<Rigidbody>()->velocity();
        EXPECT_GT(v.z, 20.0f) << i << ": along the bullet";
        EXPECT_GT(v.y, 10.0f) << i;
    }
    // Score is read alone here, so the shot's points need this time to be added to it.
    seconds(0.3f);
    EXPECT_EQ(UIcontrol::Score, 5) << "the body only: the bullet passes below the neck";
}

TEST_F(Shot, ABoardStopsTheBulletBurstsAndDropsItsFaceWithTheHoleOnIt) {
    GameObject* board = TargetPrefabs::place(TargetPrefabs::kBoard, {0, 0, 10});
    frames(1);
    shootByTouch();
    untilBulletEnds();
    EXPECT_LE(board->getComponent<AIBasescript>()->Maximumshots, 0);
    Transform* face = board->transform()->find("Pieces/Piece0/Face");
    ASSERT_NE(face, nullptr) << "the face rides on the first piece";
    EXPECT_FALSE(face->gameObject()->getComponent<BoxCollider>()->enabled());
    EXPECT_NE(face->find("Hole"), nullptr) << "the bullet's hole went with it";
    // The board stands at z = 10, so a bullet that had passed through would have ended beyond it.
    EXPECT_LT(rig.bullet->transform()->position().z, 10.0f) << "stopped in front of it";
    seconds(0.3f);
    EXPECT_EQ(UIcontrol::Score, 10);
}

} // namespace
