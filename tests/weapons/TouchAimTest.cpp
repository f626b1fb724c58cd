/*
 * Checks aiming by touch: a finger raises the gun, dragging it moves an aim cube, and the camera
 * turns toward that cube. The rig must be built first, and the finger held until the gun is ready,
 * before a drag has any effect. With no aim in progress the camera drifts back to its rest
 * rotation, so several tests turn it aside and measure how far it returns. The ready state, the
 * finished level and the input belong to the whole program rather than to one object.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "game/session/Tutorialscript.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/CameraControllesAssaults.h"
#include "gamesupport/RigFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

using namespace mk;
using mk::test::RigTest;
namespace scene = mk::test::scene;

namespace {

constexpr float kAimTol = 1e-3f;

struct TouchAim : RigTest {
    Transform* cam() { return rig.mainCamera->transform(); }
    Vec3 cube() { return rig.aimCube->transform()->position(); }
    /// Finger 0 lands at `at` and is held until the gun is ready.
    void holdUntilReady(Vec2 at) {
        InputDriver::touchBegin(0, at);
        frames(1);
        seconds(1.1f);
        ASSERT_TRUE(genericShooter::Readytoshootnow);
    }
    /// Degrees the camera is turned away from rest.
    float turn() { return Quat::angle(cam()->localRotation(), Quat::identity()); }
};

TEST_F(TouchAim, StartHidesTheCubeAndUnparentsIt) {
    buildRig();
    // Without a parent the cube stays where it is while the camera turns, so its world position
    // depends on the drag alone.
    EXPECT_EQ(rig.aimCube->transform()->parent(), nullptr);
    EXPECT_FALSE(rig.aimCube->getComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(Input::multiTouchEnabled());
}

TEST_F(TouchAim, TouchOnAnInterfaceButtonRaisesNothingButItsReleaseLowers) {
    buildRig();
    scene::interfaceButton(program.world(), {0, 0, 200, 200});
    frames(1);
    // Drift is visible only from a turned camera; at rest both steps would change nothing.
    cam()->setLocalRotation(Quat::euler(0, 30, 0));
    const Quat before = cam()->localRotation();

    InputDriver::touchBegin(0, {100, 100});
    frames(1);
    EXPECT_FALSE(rig.gun->Loadgunnow) << "no raise";
    EXPECT_FALSE(Log::containsFragment("pos ")) << "the aim touch never began";
    // the frame is left at the hit test, so only the second drift step runs
    const Quat once = Quat::slerp(before, Quat::identity(), kFrame);
    // A second step would move the camera by about another 30 x kFrame degrees, far more than this
    // tolerance.
    EXPECT_NEAR(Quat::angle(cam()->localRotation(), once), 0, 0.01f);

    InputDriver::touchEnd(0, {100, 100});
    frames(1);
    EXPECT_TRUE(rig.gun->Resetgunnow) << "the release still reaches the gun, which lowers";
    EXPECT_FALSE(genericShooter::Readytoshootnow);
    // The gun was never raised, so letting go lowers it without firing.
    EXPECT_EQ(rig.gun->currentammo, 20);
    EXPECT_FALSE(rig.missed->activeSelf()) << "nothing was resolved";
}

TEST_F(TouchAim, WidgetOffTheInterfaceLayerDoesNotStopTheRaise) {
    buildRig();
    GameObject* widget = scene::interfaceButton(program.world(), {0, 0, 200, 200});
    // The widget covers the same pixels as before, so only its layer decides whether it blocks the
    // touch.
    widget->setLayer(0);
    InputDriver::touchBegin(0, {100, 100});
    frames(1);
    EXPECT_TRUE(rig.gun->Loadgunnow);
    EXPECT_TRUE(Log::contains("pos (100.0, 100.0, 0.0)(100.0, 100.0, 0.0)"));
}

TEST_F(TouchAim, OffTheInterfaceBothDriftStepsRun) {
    buildRig();
    cam()->setLocalRotation(Quat::euler(0, 30, 0));
    const Quat before = cam()->localRotation();
    frames(1);
    // The steps compound: the second covers kFrame of what the first left, not of the original 30
    // degrees.
    const Quat twice = Quat::slerp(Quat::slerp(before, Quat::identity(), kFrame), Quat::identity(), kFrame);
    EXPECT_NEAR(Quat::angle(cam()->localRotation(), twice), 0, 0.01f);
}

TEST_F(TouchAim, DragsMoveTheCubeTenUnitsPerScreen) {
    struct Case {
        const char* what;
        Vec2 drag; // fractions of the screen
        Vec3 cube;
    };
    // Offsets are measured from the cube's rest position (0, 1, 10), so half the height gives 1 +
    // 0.5 x 10 = 6. The second case ends at -2.5 and not at 5 - 2.5, because a new drag does not
    // continue from the last one.
    const Case cases[] = {
        {"half the width to the right", {0.5f, 0}, {5, 1, 10}},
        {"a quarter of the width to the left", {-0.25f, 0}, {-2.5f, 1, 10}},
        {"half the height up, from the offset height", {0, 0.5f}, {0, 6, 10}},
    };
    buildRig();
    const Vec2 c = screenCentre();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        holdUntilReady(c);
        const Vec2 to{c.x + k.drag.x * static_cast<float>(Screen::width()),
                      c.y + k.drag.y * static_cast<float>(Screen::height())};
        InputDriver::touchMove(0, to);
        frames(1);
        EXPECT_NEAR(cube().x, k.cube.x, kAimTol);
        EXPECT_NEAR(cube().y, k.cube.y, kAimTol);
        EXPECT_NEAR(cube().z, k.cube.z, kAimTol);
        EXPECT_TRUE(rig.aim->aiming());
        InputDriver::touchEnd(0, to);
        // Gives the shot and the lowering of the gun time to finish before the next case raises it
        // again.
        seconds(0.5f);
        EXPECT_FALSE(rig.aim->aiming());
    }
}

TEST_F(TouchAim, CameraTurnsTowardTheCubeAtTwiceTheFrameTime) {
    buildRig();
    const Vec2 c = screenCentre();
    holdUntilReady(c);
    ASSERT_NEAR(turn(), 0, 0.01f);
    InputDriver::touchMove(0, {c.x + static_cast<float>(Screen::width()) * 0.5f, c.y});
    // the cube is 5 right and 10 ahead of the camera: 26.57 degrees of yaw away
    const float goal = std::atan2(5.0f, 10.0f) * math::kRad2Deg;
    frames(1);
    EXPECT_NEAR(cam()->eulerAngles().y, goal * 2 * kFrame, 0.01f);
    frames(49); // the finger rests; the aim keeps closing in
    // One frame plus 49 make 50 steps, each closing 2 x kFrame of the remaining angle, so the turn
    // slows as it nears the goal.
    EXPECT_NEAR(cam()->eulerAngles().y, goal * (1 - std::pow(1 - 2 * kFrame, 50.0f)), 0.05f);
    // The cube is at the camera's own height of 1, so the whole turn is yaw.
    EXPECT_NEAR(cam()->eulerAngles().x, 0, 0.01f);
}

TEST_F(TouchAim, DragBeforeTheGunIsReadyMovesNothing) {
    buildRig();
    const Vec2 c = screenCentre();
    InputDriver::touchBegin(0, c);
    frames(1);
    // With the gun ready this drag would move the cube more than 3 units to the right.
    InputDriver::touchMove(0, {c.x + 400, c.y + 200});
    seconds(0.5f);
    EXPECT_FALSE(genericShooter::Readytoshootnow);
    EXPECT_NEAR(cube().x, 0, kAimTol);
    EXPECT_NEAR(cube().y, 1, kAimTol);
    EXPECT_NEAR(turn(), 0, 0.01f);
    EXPECT_FALSE(rig.aim->aiming());
}

TEST_F(TouchAim, OnlyTheFirstFingerCounts) {
    buildRig();
    const Vec2 c = screenCentre();
    holdUntilReady(c);
    InputDriver::touchBegin(1, {100, 100});
    frames(1);
    // A long drag across the screen, so the cube would clearly move if this finger counted.
    InputDriver::touchMove(1, {1100, 600});
    frames(2);
    EXPECT_NEAR(cube().x, 0, kAimTol) << "the second finger does not aim";
    EXPECT_NEAR(cube().y, 1, kAimTol);
    InputDriver::touchEnd(1, {1100, 600});
    frames(2);
    EXPECT_EQ(rig.gun->currentammo, 20) << "nor does its release fire";
    EXPECT_TRUE(genericShooter::Readytoshootnow);

    // 320 pixels is a quarter of the width, so the cube moves 2.5 units; the other finger's touch
    // has not disturbed the first one's starting point.
    InputDriver::touchMove(0, {c.x + 320, c.y});
    frames(1);
    EXPECT_NEAR(cube().x, 2.5f, kAimTol) << "the first finger still aims";
    InputDriver::touchEnd(0, {c.x + 320, c.y});
    frames(1);
    EXPECT_EQ(rig.gun->currentammo, 19);
}

// The distance is taken from where the finger landed: (30, 40) is exactly 50 and not enough, (30,
// 41) is about 50.8. Measured from the previous move, the second step would be a single pixel and
// the tutorial would stay put.
TEST_F(TouchAim, TutorialDragStepNeedsMoreThanFiftyPixels) {
    GameObject* tutorial = program.world().create("Tutorial");
    auto* tut = tutorial->addComponent<Tutorialscript>();
    for (int i = 0; i < 5; ++i) {
        GameObject* panel = program.world().create("Help" + std::to_string(i), tutorial->transform());
        panel->setActive(false);
        tut->Allobjects.push_back(panel);
    }
    buildRig();
    tut->count = 2;
    const Vec2 c = screenCentre();
    holdUntilReady(c);
    InputDriver::touchMove(0, {c.x + 30, c.y + 40}); // exactly 50
    frames(1);
    EXPECT_EQ(tut->count, 2);
    InputDriver::touchMove(0, {c.x + 30, c.y + 41});
    frames(1);
    EXPECT_EQ(tut->count, 3);
    // The panel shown has the index the count held before it went up from 2 to 3.
    EXPECT_TRUE(tut->Allobjects[2]->activeSelf());
}

TEST_F(TouchAim, IdleOnceTheLevelIsFinished) {
    buildRig();
    UIcontrol::Levelfinished = true;
    // Turned aside so that a drift toward rest would show as a yaw below 30.
    cam()->setLocalRotation(Quat::euler(0, 30, 0));
    InputDriver::touchBegin(0, screenCentre());
    frames(2);
    EXPECT_FALSE(rig.gun->Loadgunnow);
    EXPECT_NEAR(cam()->eulerAngles().y, 30, 0.01f) << "no drift either";
}

} // namespace
