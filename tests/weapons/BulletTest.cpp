/*
 * Fires the rig's gun at simple box targets and checks what the bullet does on its way: which
 * targets it breaks, where it stops, which marks it leaves and how the score and HUD react. The
 * fixture builds the HUD and rig, and target() places a scoring part in the line of fire. After a
 * shot, tests either wait a set time or step frames until the bullet goes inactive, since hits,
 * score and pages arrive at different moments. The last test drives a lone bullet without the rig.
 */
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Bullethitscript.h"
#include "game/targets/GirlCharacterControl.h"
#include "game/weapons/BulletDummy.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/LevelHud.h"
#include "gamesupport/RigFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Image.h"
#include "ui/pages/Page.h"

using namespace mk;

namespace {

// Shots from the rig at targets straight ahead of the main camera (which looks down +z).
class Bullet : public test::RigTest {
protected:
    test::LevelHud hud;
    Image* combo = nullptr;

    void SetUp() override {
        hud = test::LevelHud::build(program.world());
        GameObject* comboObject = program.world().create("Comboshot");
        combo = comboObject->addComponent<Image>();
        // Starts hidden, so finding it active later means the shot showed it.
        comboObject->setActive(false);
        hud.control->Comboshot = combo;
        hud.control->Allcomboimgs = {TextureRegistry::current().addSprite(
            "Combo", TextureRegistry::current().addSolid("c", 2, 2, Color::white()))};
        buildRig({.hitCamera = genericShooter::Showhitanim::Dontshowhitcamera});
        // Far above the 13 points that the highest-scoring shot here earns, so the target score
        // isn't reached during a test.
        UIcontrol::targetScore = 1000;
    }

    struct Target {
        AIBasescript* base;
        Bullethitscript* part;
    };
    /// A target with one hit part, `depth` units ahead of the camera.
    Target target(const char* name, float depth, const char* tag, int layer, bool stopsBullets,
                  int score = 5) {
        GameObject* root = program.world().create(name);
        auto* base = root->addComponent<AIBasescript>();
        // One hit is enough to use the target up, so tests read a count of 0 or less as broken and
        // 1 as untouched.
        base->Maximumshots = 1;
        base->Restrictpenetration = stopsBullets;
        base->Currentimpacteffect = Impacteffect::Wood;
        GameObject* partObject = program.world().create(std::string(name) + "Part", root->transform());
        // The root stays at the origin, so this world position is also the part's offset from it.
        // The box is 0.3 deep, which puts its front face 0.15 nearer than depth.
        partObject->transform()->setPosition({0, 1, depth});
        partObject->setTag(tag);
        partObject->setLayer(layer);
        partObject->addComponent<BoxCollider>()->setSize({1, 1, 0.3f});
        auto* part = partObject->addComponent<Bullethitscript>();
        part->Scoretoassign = score;
        part->CurrentAIbasescript = base;
        // Called last, when the base's settings and the part that points back to it are in place.
        base->Initialize();
        return {base, part};
    }
};

TEST_F(Bullet, OneShotThroughTwoBottlesBreaksAndScoresBothAndShowsTheCombo) {
    Target near = target("Near", 8, "Bottle", 11, false, 5);
    Target far = target("Far", 12, "Bottle", 11, false, 7);
    shootByTouch();
    // Both hits and the score, 5 + 7 = 12, are due while the bullet is still flying. The combo
    // image is checked after it expires.
    seconds(1.0f);
    EXPECT_LE(near.base->Maximumshots, 0);
    EXPECT_LE(far.base->Maximumshots, 0);
    EXPECT_EQ(UIcontrol::Score, 12);
    seconds(1.5f); // the bullet expires 2 s after launch
    EXPECT_FALSE(rig.bullet->gameObject()->activeSelf());
    EXPECT_TRUE(combo->gameObject()->activeSelf());
}

TEST_F(Bullet, ATargetThatStopsBulletsTakesTheHoleBehindAPenetrableOne) {
    Target near = target("Near", 8, "Fruit", 11, false, 3);
    // Stopping targets are put on layer 12, which the bullet's look-ahead mask contains, and
    // penetrable ones on layer 11, which it doesn't.
    Target wall = target("Wall", 11, "Board", 12, true, 10);
    int holesBefore = countActive("Hole");
    shootByTouch();
    // Stops on the frame the bullet goes inactive, so the impact effect is counted while fresh.
    // The limit of 100 steps ends the loop if the bullet never stops.
    for (int i = 0; i < 100 && rig.bullet->gameObject()->activeSelf(); ++i) frames(1);
    EXPECT_GE(countActive("WoodFx"), 1); // the wall's impact effect, placed as the bullet stops
    EXPECT_LE(near.base->Maximumshots, 0);
    EXPECT_LE(wall.base->Maximumshots, 0);
    seconds(0.3f); // the shot's score lands a quarter second after its last hit
    EXPECT_EQ(UIcontrol::Score, 13);
    EXPECT_FALSE(rig.bullet->gameObject()->activeSelf()); // stopped at the wall
    // Two targets were hit but there is one new hole, the one on the wall.
    EXPECT_EQ(countActive("Hole"), holesBefore + 1);
    EXPECT_FALSE(combo->gameObject()->activeSelf());
}

// A target that stops the bullet takes the mark of its surface; one with no effect only the hole.
struct SurfaceCase {
    Impacteffect effect;
    const char* mark;
};
class BulletSurface : public Bullet, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(BulletSurface, AStoppingTargetTakesTheMarkOfItsSurface) {
    Target wall = target("Wall", 11, "Board", 12, true, 10);
    // Set after target() has already called Initialize(), so the effect has to be looked up at the
    // time of the hit for this to work.
    wall.base->Currentimpacteffect = GetParam().effect;
    const std::string marks[] = {"WoodFx", "DirtFx", "MetalFx", "StoneFx", "SmokeHole"};
    // Counts are compared with these starting values because the scene may already hold active
    // objects with the same names.
    std::vector<int> before;
    for (const std::string& m : marks) before.push_back(countActive(m));
    const int holesBefore = countActive("Hole");
    shootByTouch();
    for (int i = 0; i < 100 && rig.bullet->gameObject()->activeSelf(); ++i) frames(1);
    EXPECT_FALSE(rig.bullet->gameObject()->activeSelf());
    EXPECT_EQ(countActive("Hole"), holesBefore + 1);
    for (std::size_t i = 0; i < std::size(marks); ++i) {
        // The null test has to come first: the case without an effect has no mark, and comparing a
        // std::string with a null pointer is undefined. With no mark, all five counts must stay as
        // they were.
        const bool wanted = GetParam().mark && marks[i] == GetParam().mark;
        EXPECT_EQ(countActive(marks[i]), before[i] + (wanted ? 1 : 0)) << marks[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, BulletSurface,
                         ::testing::Values(SurfaceCase{Impacteffect::None, nullptr},
                                           SurfaceCase{Impacteffect::Wood, "WoodFx"},
                                           SurfaceCase{Impacteffect::Metal, "MetalFx"},
                                           SurfaceCase{Impacteffect::Smoke, "SmokeHole"}));

TEST_F(Bullet, ATargetFartherThanFiftyUnitsIsNeverReached) {
    Target far = target("Far", 56, "Bottle", 11, false);
    shootByTouch();
    // Longer than the bullet's 2 s life, so an unchanged target means it was out of reach and not
    // that the bullet was still on its way.
    seconds(3.0f);
    EXPECT_EQ(far.base->Maximumshots, 1);
    EXPECT_EQ(UIcontrol::Score, 0);
    EXPECT_FALSE(rig.bullet->gameObject()->activeSelf());
}

TEST_F(Bullet, HittingTheHostageCostsHerALifeAndEndsTheBullet) {
    GameObject* girl = program.world().create("Girl");
    girl->transform()->setPosition({0, 1, 9});
    girl->setTag("girl");
    // She is on the same layer as the penetrable targets, so it isn't the layer that tells the
    // bullet to end at her.
    girl->setLayer(11);
    girl->addComponent<BoxCollider>()->setSize({1, 2, 0.3f});
    auto* hostage = girl->addComponent<GirlCharacterControl>();
    // A single hit is fatal, which leads to the fail page about three seconds later.
    hostage->DamageCount = 1;
    Target behind = target("Behind", 12, "Bottle", 11, false);
    shootByTouch();
    seconds(1.0f);
    EXPECT_TRUE(hostage->isdie);
    EXPECT_TRUE(Log::contains("Hit the girl"));
    EXPECT_EQ(behind.base->Maximumshots, 1); // the bullet ended at her
    EXPECT_FALSE(rig.bullet->gameObject()->activeSelf());
    seconds(3.1f);
    EXPECT_TRUE(hud.failPage->isOpen());
}

TEST(BulletLaunch, AZeroTargetLeavesTheBulletParked) {
    test::TestProgram program;
    GameObject* go = program.world().create("Bullet");
    // Switched off before the component is added, so that the setActive(true) below is the
    // bullet's first activation, and with it the launch.
    go->setActive(false);
    auto* bullet = go->addComponent<BulletDummy>();
    go->setActive(true); // launched without a target
    // Outlasts the usual 2 s life: without a target the bullet neither moves nor expires.
    program->runFor(3.0f, 0.02f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform()->position(), Vec3{});
    EXPECT_FALSE(bullet->lookAheadMask().contains(11));
    EXPECT_TRUE(bullet->lookAheadMask().contains(12));
}

} // namespace
