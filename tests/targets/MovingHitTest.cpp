/*
 * Fires the rig's bullet at a board riding on a moving carrier and checks the hit, the score, the
 * hole's place and what the mover does afterwards. A test calls setUp, builds its own carrier and
 * mover, then placeBoard, which reads the carrier and so must follow it. Some frames then set the
 * carrier moving before a touch is held for 1.1 s and released. One test body covers a path mover
 * at several speeds and frame lengths, the other a tweened slide that must wait under the hit
 * camera.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/MoveTarget.h"
#include "game/targets/MoveobjectPath.h"
#include "game/weapons/Poolmanager.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/LevelHud.h"
#include "gamesupport/RigFixture.h"
#include "gamesupport/TargetPrefabs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputDriver.h"

using namespace mk;
using mk::test::TargetPrefabs;

namespace {

// A board (which stops bullets) carried across the line of fire by a mover, shot by the
// rig's real bullet through the touch path.
class MovingHit : public test::RigTest {
protected:
    test::LevelHud hud;
    GameObject* carrier = nullptr;
    GameObject* board = nullptr;

    void setUp(genericShooter::Showhitanim hitCamera) {
        TargetPrefabs::registerAll(*program);
        hud = test::LevelHud::build(program.world());
        buildRig({.hitCamera = hitCamera});
        // Far above the 10 points one hit scores here, so a single shot cannot reach the target
        // score.
        UIcontrol::targetScore = 1000;
    }
    void placeBoard() {
        // Parented to the carrier as well as placed on it, so the board follows each move the
        // carrier makes.
        board = TargetPrefabs::place(TargetPrefabs::kBoard, carrier->transform()->position(),
                                     carrier->transform());
        frames(1);
    }
    // The hole the bullet left: parented to the part it struck, so it rides with it.
    Transform* hole() const {
        // Takes the first active object of pool 0, which is unambiguous only while a test fires
        // one shot; null means no hole was left.
        for (auto& h : rig.pools->Allbulletobjects[0].Objectpool)
            if (GameObject* g = h.get(); g && g->activeInHierarchy()) return g->transform();
        return nullptr;
    }
};

struct MovingCase {
    const char* name;
    genericShooter::Showhitanim hitCamera;
    float speed; // units/s across the line of fire
    float frame; // seconds per frame: 0.06 s runs three physics steps a frame
};

class MovingHitCases : public MovingHit, public ::testing::WithParamInterface<MovingCase> {};

TEST_P(MovingHitCases, PathCarriedBoardIsHitWhereItIsWhenTheBulletArrives) {
    const MovingCase c = GetParam();
    setUp(c.hitCamera);
    {
        World::ConstructionScope scope(program.world());
        carrier = program.world().create("Carrier");
        carrier->transform()->setPosition({-0.4f, 0, 10});
        auto* path = carrier->addComponent<Moveobject>();
        // The points lie 0.8 units apart: at 0.8 units/s a crossing takes 1 s, at 1.5 units/s
        // about 0.53 s.
        for (float x : {-0.4f, 0.4f}) {
            GameObject* p = program.world().create("Point");
            p->transform()->setPosition({x, 0, 10});
            path->points.emplace_back(p->transform());
        }
        path->Isreverse = true;
        path->Speed = c.speed;
    }
    placeBoard();
    frames(10);
    const float before = carrier->transform()->position().x;
    frames(5);
    ASSERT_NE(carrier->transform()->position().x, before) << "it is moving when the shot goes";

    InputDriver::touchBegin(0, screenCentre());
    frames(1);
    seconds(1.1f);
    InputDriver::touchEnd(0, screenCentre());
    auto* target = board->getComponent<AIBasescript>();
    float flight = 0;
    // The case's frame length applies only from the release on. The 1.5 s cap turns a miss into a
    // failed assertion instead of an endless loop.
    while (target->Maximumshots > 0 && flight < 1.5f) {
        program->runFrames(1, c.frame);
        flight += c.frame;
    }
    ASSERT_LE(target->Maximumshots, 0) << "the bullet met the board";
    // The expected flight is 0.4 s, in which a carrier at 0.8 units/s shifts 0.32 units; the rest
    // of the limit is slack for whole frames.
    EXPECT_LT(flight, 0.7f) << "about 10 units at 25 units/s";
    // Summing both counters keeps the check independent of which one holds the points at this
    // moment.
    EXPECT_EQ(UIcontrol::Scorefortheshot + UIcontrol::Score, 10);
    Transform* mark = hole();
    ASSERT_NE(mark, nullptr);
    // Measured in the struck part's own space, so the result does not depend on how far the
    // carrier has travelled.
    const Vec3 onFace = mark->parent()->inverseTransformPoint(mark->position());
    EXPECT_LE(std::abs(onFace.x), 0.5f) << "the hole lies on the face it struck";

    const Vec3 stopped = carrier->transform()->position();
    program->runFor(1, c.frame);
    EXPECT_EQ(carrier->transform()->position(), stopped) << "a destroyed target freezes its mover";
}

INSTANTIATE_TEST_SUITE_P(
    , MovingHitCases,
    ::testing::Values(MovingCase{"HitCamera", genericShooter::Showhitanim::Showhitcamera, 1.5f, 0.02f},
                      MovingCase{"NoHitCamera", genericShooter::Showhitanim::Dontshowhitcamera, 0.8f, 0.02f},
                      MovingCase{"NoHitCameraLongFrames", genericShooter::Showhitanim::Dontshowhitcamera,
                                 0.8f, 0.06f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MovingHit, SlidingTargetPausesUnderTheHitCameraAndIsStruck) {
    setUp(genericShooter::Showhitanim::Showhitcamera);
    MoveTarget* slide = nullptr;
    {
        World::ConstructionScope scope(program.world());
        carrier = program.world().create("Carrier");
        carrier->transform()->setPosition({0, 0, 10});
        slide = carrier->addComponent<MoveTarget>();
        slide->inititialPos = -0.3f;
        slide->finalPos = 0.3f;
        slide->timeToMove = 0.5f;
    }
    placeBoard();
    frames(20);
    InputDriver::touchBegin(0, screenCentre());
    frames(1);
    seconds(1.1f);
    InputDriver::touchEnd(0, screenCentre());
    frames(2);
    // Asserted first, because the stillness checked below means nothing unless the hit camera is
    // up.
    ASSERT_TRUE(playercontroller::Showinghitcamera);
    const float held = carrier->transform()->position().x;
    frames(5);
    EXPECT_EQ(carrier->transform()->position().x, held) << "every tween waits while the hit camera shows";
    // Leaves the bullet time to finish its flight; the slide was held, but the hit must still
    // count.
    seconds(1);
    EXPECT_LE(board->getComponent<AIBasescript>()->Maximumshots, 0);
}

} // namespace
