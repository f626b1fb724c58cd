/*
 * Drives a look-around camera with simulated fingers and a mouse and checks the angles it reaches,
 * then checks how a blood overlay fades and blends. A test feeds input through InputDriver, runs
 * fixed frames of 0.02 seconds so the component picks it up, and then reads angles, rotation or
 * material values. The overlay tests derive from the camera fixture only for its program and frame
 * helper. The blood amount and its minimum are static and so shared between overlays, while the
 * alpha limits belong to one overlay.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "game/weapons/BleedBehavior.h"
#include "game/weapons/Touchcam.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Camera.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

constexpr float kLookFrame = 0.02f;

class FreeLook : public ::testing::Test {
protected:
    test::TestProgram program;
    // With this size 1000 pixels across turn the view 180 degrees and 500 pixels up or down tilt
    // it 90.
    void SetUp() override { Screen::setSize(1000, 500); }
    void frames(int n) { program->runFrames(n, kLookFrame); }
    Touchcam* camera(float fov, const char* name = "Eye") {
        World::ConstructionScope scope(program.world());
        GameObject* go = program.world().create(name);
        // The field of view scales the mouse turn rate, so it is in place before the first frame
        // runs.
        go->addComponent<Camera>()->setFieldOfView(fov);
        return go->addComponent<Touchcam>();
    }
};

TEST_F(FreeLook, FingerDragAnglesStayWithinAFullTurn) {
    struct Case {
        float dx, dy; // pixels, +y up
        float yaw, pitch;
    };
    // Expected angles are brought into 0 to 360. A 4500 pixel drag gives 4.5 x 180 = 810 degrees,
    // and taking off two full turns leaves 90; a single subtraction would leave 450.
    const Case cases[] = {
        {0, 250, 0, 315},       // up a half height: pitch −45 → 315
        {500, -250, 90, 45},    // right half a width while looking down
        {-500, 0, 270, 0},      // left: −90 → 270
        {500, -1250, 270, 225}, // upside down (pitch 225): a drag to the right turns left
        {4500, 0, 90, 0},       // five half turns: wrapped all the way, not once
        {-4500, 0, 270, 0},
    };
    for (const Case& c : cases) {
        // A new camera per case starts from zero angles, so the drags of earlier cases do not add
        // up.
        Touchcam* look = camera(60);
        frames(1);
        const Vec2 from{500, 250};
        InputDriver::touchBegin(3, from);
        frames(1);
        InputDriver::touchMove(3, from + Vec2{c.dx, c.dy});
        frames(1);
        EXPECT_NEAR(look->yaw(), c.yaw, 1e-3f) << c.dx << "," << c.dy;
        EXPECT_NEAR(look->pitch(), c.pitch, 1e-3f) << c.dx << "," << c.dy;
        // The near checks would accept a value a hair below zero or at 360; this pins the
        // half-open range, with 0 allowed and 360 not.
        EXPECT_TRUE(look->yaw() >= 0 && look->yaw() < 360);
        EXPECT_TRUE(look->pitch() >= 0 && look->pitch() < 360);
        InputDriver::touchEnd(3, from + Vec2{c.dx, c.dy});
        frames(2);
        program.world().destroy(look->gameObject());
        frames(1);
    }
}

TEST_F(FreeLook, ASecondDragCarriesOnFromWhereTheFirstLeftOffAndTheViewFollows) {
    Touchcam* look = camera(60);
    frames(1);
    // The finger starts from x 100 again on each pass, and 250 of 1000 pixels add 45 degrees,
    // giving 45, 90 and 135. A yaw taken from the current drag alone would read 45 every time.
    for (int drag = 1; drag <= 3; ++drag) {
        InputDriver::touchBegin(3, {100, 250});
        frames(1);
        for (int px = 5; px <= 250; px += 5) { // a quarter width: 45 degrees, over a second
            InputDriver::touchMove(3, {100.0f + static_cast<float>(px), 250});
            frames(1);
        }
        EXPECT_NEAR(look->yaw(), 45.0f * static_cast<float>(drag), 1e-3f);
        InputDriver::touchEnd(3, {350, 250});
        frames(2);
    }
    // the view eases after the angles only while the finger moves, so it trails a little
    const Vec3 f = look->transform()->forward();
    // Yaw of the forward vector, 0 along +z and positive to the right. The goal of 135 stays below
    // 180, where atan2 would change sign.
    const float viewYaw = std::atan2(f.x, f.z) * 180 / 3.14159265f;
    EXPECT_GT(viewYaw, 100);
    EXPECT_LE(viewYaw, 135.5f);
}

TEST_F(FreeLook, AZoomedCameraFollowsTheMouseAtHalfTheRate) {
    Touchcam* wide = camera(60, "Wide");
    Touchcam* zoomed = camera(30, "Zoomed");
    frames(1);
    // Both cameras read the same mouse over the same frames, so the ratio of their turns isolates
    // the field of view: 30 / 60 = 0.5.
    InputDriver::mouseMove({500, 250});
    InputDriver::mouseButton(0, true);
    frames(1);
    InputDriver::mouseMove({600, 250});
    frames(1);
    const float wideTurn = Quat::angle(wide->transform()->rotation(), Quat::identity());
    const float zoomedTurn = Quat::angle(zoomed->transform()->rotation(), Quat::identity());
    // A turn too small to measure would make the ratio below meaningless.
    EXPECT_GT(wideTurn, 0.1f);
    EXPECT_NEAR(zoomedTurn / wideTurn, 0.5f, 0.05f);
    InputDriver::mouseButton(0, false);
    frames(1);
}

TEST_F(FreeLook, AScreenOfNoSizeTurnsNothingIntoNotANumber) {
    // Replaces the size from SetUp. Dividing a drag by a zero width or height gives infinity or
    // not-a-number, which would then stay in the angles and spread to the rotation.
    Screen::setSize(0, 0);
    Touchcam* look = camera(60);
    frames(1);
    InputDriver::touchBegin(3, {0, 0});
    frames(1);
    InputDriver::touchMove(3, {10, 10});
    frames(1);
    EXPECT_TRUE(std::isfinite(look->yaw()) && std::isfinite(look->pitch()));
    const Quat q = look->transform()->rotation();
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.w));
}

// -------------------------------------------------------------------- bleed

class Bleed : public FreeLook {
protected:
    BleedBehavior* bleed() {
        World::ConstructionScope scope(program.world());
        return program.world().create("Eye")->addComponent<BleedBehavior>();
    }
};

TEST_F(Bleed, BloodFadesByItselfToNothing) {
    BleedBehavior* b = bleed();
    frames(1);
    BleedBehavior::BloodAmount = 1;
    frames(1);
    // the shown level eases toward the blood at 20 x dt a frame
    EXPECT_NEAR(b->material()._BlendAmount, 0.4f, 0.02f);
    // 49 more frames complete one second. Losing 0.05 a second while halving every second leaves
    // 0.5 - 0.05 x (0.5 / ln 2); 0.5 / ln 2 is about 0.72, so about 0.464 remains.
    program->runFor(0.98f, kLookFrame);
    // 0.05 a second off, and half of what is left
    EXPECT_NEAR(BleedBehavior::BloodAmount, 0.5f - 0.05f * 0.72f, 0.01f);
    EXPECT_NEAR(b->material()._BlendAmount, BleedBehavior::BloodAmount, 0.05f);
    program->runFor(10, kLookFrame);
    EXPECT_EQ(BleedBehavior::BloodAmount, 0.0f) << "the linear part takes the last of it";
    EXPECT_NEAR(b->material()._BlendAmount, 0.0f, 1e-4f);
}

TEST_F(Bleed, WithNoBloodTheBlendSettlesOnItsFloor) {
    // The floor is minAlpha + minBlood x (maxAlpha - minAlpha); the second case gives 0.1 + 0.2 x
    // 0.8 = 0.26.
    struct Case {
        float minBlood, minAlpha, maxAlpha, settles;
    };
    for (Case c :
         {Case{0, 0, 1, 0}, Case{0.2f, 0.1f, 0.9f, 0.26f}, Case{1, 0, 0.5f, 0.5f}, Case{0, 0.3f, 1, 0.3f}}) {
        BleedBehavior* b = bleed();
        BleedBehavior::minBloodAmount = c.minBlood;
        b->minAlpha = c.minAlpha;
        b->maxAlpha = c.maxAlpha;
        BleedBehavior::BloodAmount = 0;
        // 50 frames that each close 0.4 of the gap leave nothing measurable of the starting blend.
        program->runFor(1, kLookFrame);
        EXPECT_NEAR(b->material()._BlendAmount, c.settles, 1e-3f) << c.minBlood << " " << c.minAlpha;
        program.world().destroy(b->gameObject());
        frames(1);
    }
}

TEST_F(Bleed, WithoutAutoFadeTheBloodStaysAndTheMaterialCarriesTheImageAndSettings) {
    BleedBehavior* b = nullptr;
    {
        World::ConstructionScope scope(program.world());
        b = program.world().create("Eye")->addComponent<BleedBehavior>();
        // With fading left on, two seconds would bring 0.8 down to about 0.15, so the unchanged
        // amount below depends on this switch.
        b->autoFadeOut = false;
        b->EdgeSharpness = 3;
        b->distortion = 0.4f;
        b->Image = Texture{7};
    }
    BleedBehavior::BloodAmount = 0.8f;
    program->runFor(2, kLookFrame);
    EXPECT_FLOAT_EQ(BleedBehavior::BloodAmount, 0.8f);
    EXPECT_NEAR(b->material()._BlendAmount, 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(b->material()._EdgeSharpness, 3);
    EXPECT_FLOAT_EQ(b->material()._Distortion, 0.4f);
    EXPECT_EQ(b->material()._BlendTex, Texture{7});
}

} // namespace
