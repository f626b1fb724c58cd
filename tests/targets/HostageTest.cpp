/*
 * Spawns the hostage through her placeholder and checks her ragdoll, her animations, her hands on
 * a steering wheel, her patrol and what follows when she is shot. The placeholder reads its
 * settings as it is created, so tests pass a function that fills them beforehand, run a frame or
 * more, and then take the girl from the placeholder. From there they watch her control component,
 * her animator and her physics bodies. The last test goes the whole way from a touch through the
 * bullet, the fall and the blood to the fail page.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "content/look/HostageModel.h"
#include "game/session/UIcontrol.h"
#include "game/targets/CreateGirlCharacter.h"
#include "game/targets/GirlCharacterControl.h"
#include "game/weapons/BleedBehavior.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/LevelHud.h"
#include "gamesupport/RigFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "ui/pages/Page.h"

using namespace mk;

namespace {

// The hostage as a level meets her: spawned from her resource by the placeholder, in front
// of the rig on a ground, shot by the rifle's real bullet.
class Hostage : public test::RigTest {
protected:
    test::LevelHud hud;

    void SetUp() override {
        // Her resources must be registered before any placeholder is made, since she is spawned
        // from them.
        content::HostageModel::registerAll(*program);
        hud = test::LevelHud::build(program.world());
        // A box 1 unit tall centred at y = -0.5 puts the ground's top at y = 0, the height the
        // final resting check relies on.
        test::scene::box(program.world(), "Ground", {0, -0.5f, 10}, {40, 1, 40}, "Dirt");
        buildRig();
        UIcontrol::targetScore = 1000;
    }
    /// The placeholder spawns her as it is created: `setUp` fills its fields first.
    template <class SetUp>
    CreateGirlCharacter* placeholder(int character, Vec3 at, SetUp setUp, float yaw = 180) {
        World::ConstructionScope scope(program.world());
        GameObject* spot = program.world().create("Hostagespot");
        spot->transform()->setPosition(at);
        // The default yaw of 180 turns her to face down the z axis, back toward the origin.
        spot->transform()->setEulerAngles({0, yaw, 0});
        auto* p = spot->addComponent<CreateGirlCharacter>();
        p->Characterindexvalue = character;
        // Runs last and inside the scope, so it can override the character index as well, and
        // everything it sets is in place before the component starts.
        setUp(*p);
        return p;
    }
    CreateGirlCharacter* placeholder(int character, Vec3 at) {
        return placeholder(character, at, [](CreateGirlCharacter&) {});
    }
    // Returns null when the placeholder produced no girl, so callers can assert on it.
    GirlCharacterControl* spawn(int character, Vec3 at, float yaw = 180) {
        CreateGirlCharacter* p = placeholder(
            character, at, [](CreateGirlCharacter&) {}, yaw);
        frames(1);
        GameObject* girl = p->spawned();
        return girl ? girl->getComponent<GirlCharacterControl>() : nullptr;
    }
    // Takes the first entry of her list, which must not be empty.
    static Rigidbody* body(GirlCharacterControl* g) { return g->rigidbodies.front().get(); }
};

TEST_F(Hostage, EachCharacterIsSpawnedFromItsResourceAsARagdollOfLimbs) {
    for (int character : {1, 2}) {
        // The two stand at x = -1 and x = 1 (1 * 2 - 3 and 2 * 2 - 3). The first is not removed,
        // so the check on `instance` also shows that the latest girl takes it over.
        GirlCharacterControl* girl = spawn(character, {static_cast<float>(character) * 2 - 3, 0, 8});
        ASSERT_NE(girl, nullptr) << character;
        EXPECT_EQ(GirlCharacterControl::instance.get(), girl);
        EXPECT_TRUE(girl->GirlAnimator);
        // Hips, chest and head make 3, and upper and lower pieces of two arms and two legs add 8.
        ASSERT_EQ(girl->rigidbodies.size(), 11u) << "hips, chest, head, upper and lower arms and legs";
        for (const auto& b : girl->rigidbodies)
            EXPECT_TRUE(b->isKinematic())
                << b->gameObject()->name() << " is held by her animation while she lives";
        std::vector<Joint*> joints;
        girl->gameObject()->getComponentsInChildren(joints);
        // One joint ties each body to another, except for the one the rest hang from: 11 bodies,
        // 10 joints.
        EXPECT_EQ(joints.size(), 10u);
        std::vector<Collider*> limbs;
        girl->gameObject()->getComponentsInChildren(limbs);
        int hittable = 0;
        for (Collider* c : limbs) hittable += c->enabled() && c->compareTag("girl") ? 1 : 0;
        EXPECT_GE(hittable, 10) << "hips, skirt, chest, head, hair, two arms and two legs of two pieces";
        EXPECT_NEAR(girl->transform()->position().x, static_cast<float>(character) * 2 - 3, 1e-5f);
    }
}

TEST_F(Hostage, AMissingCharacterIndexLeavesTheLevelWithoutAHostage) {
    // No character has index 9, so nothing is spawned and the shared instance stays empty.
    CreateGirlCharacter* p = placeholder(9, {0, 0, 8});
    frames(1);
    EXPECT_EQ(p->spawned(), nullptr);
    EXPECT_FALSE(GirlCharacterControl::instance);
}

TEST_F(Hostage, StartingAnimationsReachTheirStates) {
    using A = CreateGirlCharacter::GirlAnimation;
    const std::pair<A, const char*> table[] = {
        {A::idle, "Idle"}, {A::sneakwalk, "Sneakwalk"}, {A::jump, "Jump"},  {A::sit, "Sit"},
        {A::walk, "Walk"}, {A::sandjump, "Sandjump"},   {A::Drive, "Drive"}};
    float x = -6;
    for (const auto& [anim, state] : table) {
        const A start = anim; // this clang cannot capture a structured binding
        // Each pass moves 1.5 units along x, from -4.5 to 4.5, so the seven girls, who all stay in
        // the world, stand apart.
        CreateGirlCharacter* p =
            placeholder(1, {x += 1.5f, 0, 8}, [start](CreateGirlCharacter& c) { c.CurrentAnim = start; });
        frames(3);
        Animator* a = p->spawned()->getComponent<Animator>();
        EXPECT_EQ(a->currentStateName(), state) << CreateGirlCharacter::animationName(anim);
        // The flag must be set for sitting and clear for the six other animations.
        EXPECT_EQ(a->getBool("Issit"), anim == A::sit);
    }
}

TEST_F(Hostage, VictoriesClapAndDriving) {
    GirlCharacterControl* girl = spawn(1, {0, 0, 8});
    Animator* a = girl->GirlAnimator.get();
    for (int i = 0; i < 6; ++i) {
        girl->PlayAnim("victory" + std::to_string(i));
        frames(2);
        EXPECT_EQ(a->currentStateName(), "Victory" + std::to_string(i));
    }
    girl->PlayAnim("clap");
    frames(2);
    EXPECT_EQ(a->currentStateName(), "Clap");
    // Long enough for the clap to play out; the return to Idle needs no further call.
    seconds(1.2f);
    EXPECT_EQ(a->currentStateName(), "Idle") << "the clap ends back in her own animation";
    girl->PlayAnim("Drive");
    frames(2);
    // The same request that worked from Idle must be ignored while she drives.
    girl->PlayAnim("clap");
    frames(2);
    EXPECT_EQ(a->currentStateName(), "Drive") << "a driver keeps her hands on the wheel";
}

TEST_F(Hostage, DrivingHerHandsGoToTheSteeringPoints) {
    // The order matters: the first point is for the right hand and the second for the left.
    std::vector<Ref<Transform>> wheel;
    for (Vec3 at : {Vec3{0.2f, 1.0f, 7.6f}, Vec3{-0.2f, 1.0f, 7.6f}}) {
        GameObject* go = program.world().create("Grip");
        go->transform()->setPosition(at);
        wheel.emplace_back(go->transform());
    }
    CreateGirlCharacter* p = placeholder(1, {0, 0, 8}, [&](CreateGirlCharacter& c) {
        c.CurrentAnim = CreateGirlCharacter::GirlAnimation::Drive;
        c.Ikpoints = wheel;
    });
    frames(2);
    GirlCharacterControl* girl = p->spawned()->getComponent<GirlCharacterControl>();
    ASSERT_TRUE(girl->Isdriving);
    Animator* a = girl->GirlAnimator.get();
    EXPECT_EQ(a->ikPosition(IKGoal::RightHand), wheel[0]->position());
    EXPECT_EQ(a->ikPosition(IKGoal::LeftHand), wheel[1]->position());
    // A weight of 1 puts the hand fully on its point, with nothing left of the animated pose.
    EXPECT_FLOAT_EQ(a->ikPositionWeight(IKGoal::RightHand), 1);
    EXPECT_FLOAT_EQ(a->ikRotationWeight(IKGoal::LeftHand), 1);
}

TEST_F(Hostage, SheWalksHerPatrolAndFreezesUnderTheHitCamera) {
    std::vector<Ref<Transform>> points;
    // The ring is 2 + 2 + 2.83 = 6.83 units long, so at 2 units/s one round takes about 3.4 s.
    for (Vec3 at : {Vec3{0, 0, 8}, Vec3{2, 0, 8}, Vec3{2, 0, 10}}) {
        GameObject* go = program.world().create("Patrol");
        go->transform()->setPosition(at);
        points.emplace_back(go->transform());
    }
    CreateGirlCharacter* p = placeholder(2, {0, 0, 8}, [&](CreateGirlCharacter& c) {
        c.isMove = true;
        c.MovingPoints = points;
        c.movingspeed = 2;
        c.CurrentAnim = CreateGirlCharacter::GirlAnimation::walk;
    });
    frames(1);
    GirlCharacterControl* girl = p->spawned()->getComponent<GirlCharacterControl>();
    std::vector<int> visited;
    for (int i = 0; i < 400; ++i) {
        frames(1);
        // Notes a point only when it differs from the last one noted, which turns hundreds of
        // frames into a short list of headings.
        if (visited.empty() || visited.back() != girl->pointIndex()) visited.push_back(girl->pointIndex());
    }
    ASSERT_GE(visited.size(), 4u);
    // She starts on point 0, so 1 is the first heading. After point 2 she goes straight to 0
    // rather than back through 1.
    EXPECT_EQ((std::vector<int>(visited.begin(), visited.begin() + 4)), (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(girl->GirlAnimator->currentStateName(), "Walk");

    playercontroller::Showinghitcamera = true;
    // One frame lets the flag take effect before her place is noted; from then on she must not
    // move at all.
    frames(1);
    const Vec3 held = girl->transform()->position();
    frames(30);
    EXPECT_EQ(girl->transform()->position(), held);
    EXPECT_FALSE(girl->GirlAnimator->enabled());
    playercontroller::Showinghitcamera = false;
    frames(5);
    EXPECT_TRUE(girl->GirlAnimator->enabled());
    EXPECT_NE(girl->transform()->position(), held);
}

TEST_F(Hostage, ShotSheCollapsesOntoTheGroundAndTheLevelFailsOnce) {
    GirlCharacterControl* girl = spawn(1, {0, 0, 8});
    Rigidbody* b = body(girl);
    Page* fail = hud.failPage;
    ASSERT_FALSE(fail->gameObject()->activeSelf());

    shootByTouch(); // at her chest: the camera looks straight at it from 1 unit up
    // Steps at most 50 frames and stops on the frame she dies, so the checks below see her just as
    // the ragdoll takes over: body freed, animator off, extra colliders on.
    const bool hit = [&] {
        for (int i = 0; i < 50 && !girl->isdie; ++i) frames(1);
        return girl->isdie;
    }();
    ASSERT_TRUE(hit) << "the bullet reached her";
    EXPECT_FALSE(b->isKinematic());
    EXPECT_FALSE(girl->GirlAnimator->enabled());
    EXPECT_TRUE(girl->collidersToEnable.front()->enabled());
    EXPECT_GT(BleedBehavior::BloodAmount, 0.5f) << "her hit washes the screen red";
    // Called before the fail page is watched, so a second hit that opened it again would raise the
    // count below.
    girl->ApplyDamge(); // a second hit on the fallen hostage changes nothing

    int opened = 0;
    bool wasOpen = false;
    float restedAt = -1; // since when she has lain still
    for (float t = 0; t < 6; t += kFrame) {
        frames(1);
        const bool open = fail->gameObject()->activeSelf();
        // The absolute dot product falls below 0.5 when the body leans more than 60 degrees from
        // the vertical, whichever end is up.
        const bool lying = std::abs(Vec3::dot(b->transform()->up(), Vec3::up())) < 0.5f;
        const bool still = b->velocity().length() < 0.05f && b->angularVelocity().length() < 0.05f;
        if (lying && still && restedAt < 0) restedAt = t;
        // Any new movement clears the time, so what remains is the start of her last unbroken
        // rest. Still at 1.0 s, stirring at 1.2 s and still again from 1.6 s gives 1.6.
        if (!(lying && still)) restedAt = -1;
        // Counts only changes from closed to open, so a page that simply stays open counts once.
        opened += open && !wasOpen ? 1 : 0;
        wasOpen = open;
    }
    EXPECT_EQ(opened, 1);
    // A figure that is not at rest when the loop ends leaves -1 here and fails this check too.
    EXPECT_GE(restedAt, 0.5f) << "she falls, she does not drop into place";
    EXPECT_LE(restedAt, 4.0f) << "and lies still within a few seconds";

    // fallen, lying along the ground, at rest
    const Transform* figure = b->transform();
    EXPECT_LT(std::abs(Vec3::dot(figure->up(), Vec3::up())), 0.5f) << "she lies rather than stands";
    EXPECT_LT(b->velocity().length(), 0.05f);
    EXPECT_LT(b->angularVelocity().length(), 0.05f);
    std::vector<Collider*> limbs;
    girl->gameObject()->getComponentsInChildren(limbs);
    // The starting values lie outside the expected range, so a figure with no enabled collider
    // would fail instead of passing unnoticed.
    float lowest = 10, highest = -10;
    for (const Collider* c : limbs) {
        if (!c->enabled()) continue;
        lowest = std::min(lowest, c->bounds().min.y);
        highest = std::max(highest, c->bounds().max.y);
    }
    EXPECT_NEAR(lowest, 0, 0.08f) << "on the ground, not in it";
    EXPECT_LT(highest, 0.7f);
}

} // namespace
