/*
 * Checks how a gun tilts and swings as the camera it follows turns. A test turns the camera by
 * hand, runs a frame so the sway compares the new yaw with the last one it saw, and reads the tilt
 * and the gun's local rotation. One untouched frame comes first, so that there is an earlier yaw
 * to compare with.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "game/weapons/weaponSway.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

constexpr float kSwayFrame = 0.02f;

struct SwayCase {
    const char* what;
    float turnRate; // camera yaw, degrees per second
    bool aiming;
    float tilt; // expected Ytilt
};

// A camera yawing at a steady rate and a gun at rest yaw 30 following it.
TEST(Sway, TiltFollowsTheTurnRateWithinTheLimit) {
    // 400 degrees a second is 8 per 0.02 second frame, enough to reach the limit of 15, or 15 / 6
    // = 2.5 while aiming. As 2.5 is not whole, the limit is applied after the rounding. Equal slow
    // turns give 5 and -6 because rounding goes down, not toward zero.
    const SwayCase cases[] = {
        {"fast turn right hits the limit", 400, false, 15},
        {"while aiming the limit is a sixth", 400, true, 2.5f},
        {"fast turn left", -400, false, -15},
        {"slow turn right: whole degrees, rounded down", 110, false, 5},
        {"slow turn left rounds down too", -110, false, -6},
    };
    for (const SwayCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestProgram program;
        GameObject* camera = program.world().create("Camera");
        const float startYaw = c.turnRate > 0 ? 10.0f : 350.0f; // 40 frames never cross 0/360
        camera->transform()->setEulerAngles({0, startYaw, 0});
        GameObject* gun = program.world().create("Gun");
        gun->transform()->setLocalEulerAngles({0, 30, 0});
        auto* sway = gun->addComponent<weaponSway>();
        sway->myCamera = camera->transform();
        sway->doaim = c.aiming;
        program->frame(kSwayFrame);
        EXPECT_EQ(sway->Ytilt, 0) << "a still camera";

        const int n = 40;
        for (int i = 1; i <= n; ++i) {
            camera->transform()->setEulerAngles(
                {0, startYaw + c.turnRate * kSwayFrame * static_cast<float>(i), 0});
            program->frame(kSwayFrame);
        }
        EXPECT_EQ(sway->Ytilt, c.tilt);
        EXPECT_EQ(sway->Xtilt, 0);
        // each frame closes smooth x speed x dt = 1.2 % of the gap to rest yaw minus the tilt
        const float closed = 1 - std::pow(1 - 0.3f * 2 * kSwayFrame, static_cast<float>(n));
        // Signed distance from the rest yaw of 30. After 40 frames 1 - 0.988^40 = 0.383 of the gap
        // is closed, so a tilt of 15 gives about -5.7, against the turn.
        const float yaw = math::deltaAngle(30, gun->transform()->localEulerAngles().y);
        EXPECT_NEAR(yaw, -c.tilt * closed, 0.02f);
    }
}

TEST(Sway, PausedFramesHoldTheTilt) {
    test::TestProgram program;
    GameObject* camera = program.world().create("Camera");
    GameObject* gun = program.world().create("Gun");
    auto* sway = gun->addComponent<weaponSway>();
    sway->myCamera = camera->transform();
    program->frame(kSwayFrame);
    // 8 degrees in one frame is 400 a second, enough for the full tilt.
    camera->transform()->setEulerAngles({0, 8, 0});
    program->frame(kSwayFrame);
    ASSERT_EQ(sway->Ytilt, 15);
    const Quat tilted = gun->transform()->localRotation();

    Time::setTimeScale(0);
    camera->transform()->setEulerAngles({0, 20, 0});
    program->frame(kSwayFrame);
    EXPECT_EQ(sway->Ytilt, 15);
    EXPECT_EQ(gun->transform()->localRotation(), tilted);
    Time::setTimeScale(1);
    program->frame(kSwayFrame);
    // 12 degrees were turned during the pause. The yaw must be recorded then too, or this frame
    // would see them all at once and tilt again.
    EXPECT_EQ(sway->Ytilt, 0) << "the turn made while paused is not a flick afterwards";
}

} // namespace
