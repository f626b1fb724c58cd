/*
 * Plays into the hostage's level, shoots until she is marked dead, then watches her fall frame by
 * frame. The same bodies and joints are checked before and after the shot, as they pass from
 * animation to physics. The fall is judged twice: by her motion and lowest point during the four
 * seconds, and by her colliders and joints at the end.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "game/targets/GirlCharacterControl.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

using namespace mk;

namespace {

// Level 27 as it ships: the hostage walks her patrol among the boards. Shot, she falls as a
// ragdoll of eleven bodies on ten joints onto the range's ground.
TEST(HostageLevel, ShotDeadSheFoldsOntoTheGroundAndLiesStillWithinFourSeconds) {
    constexpr int kLevel = 27;
    test::ShippedGame game;
    // a player whose newest level it is: the first Play of the launch goes straight in
    ASSERT_TRUE(game.launch());
    // Has to be stored before Play is pressed, since Play picks the level from it.
    Prefs::setInt(StoreManager::LEVELS_UNLOCK, kLevel);
    ASSERT_TRUE(game.pressPlay());
    ASSERT_EQ(UIcontrol::Levelselected, kLevel);
    ASSERT_TRUE(game.until([] { return playercontroller::IsIntrofinished; }, 8.0f));
    GirlCharacterControl* girl = GirlCharacterControl::instance.get();
    ASSERT_NE(girl, nullptr);
    std::vector<Joint*> joints;
    girl->gameObject()->getComponentsInChildren(joints);
    ASSERT_EQ(girl->rigidbodies.size(), 11u);
    // Ten joints are just enough to link eleven bodies into a single tree.
    ASSERT_EQ(joints.size(), 10u);
    for (const auto& b : girl->rigidbodies) EXPECT_TRUE(b->isKinematic()) << "her animation holds her";
    for (const Joint* j : joints) EXPECT_FALSE(j->isSimulated()) << j->gameObject()->name();

    // she walks: the aim follows her chest until the shot is sure
    const Transform* chest = girl->transform()->find("Figure/Torso/Chest");
    ASSERT_NE(chest, nullptr);
    // Both must be over before the next shot: the reload and the hit camera's view of the last
    // one.
    auto gunReady = [] {
        return !genericShooter::myScript->reloading() && !playercontroller::Showinghitcamera;
    };
    for (int shot = 0; shot < 6 && !girl->isdie; ++shot) {
        ASSERT_TRUE(game.until(gunReady, 8.0f)) << "the rifle is loaded for the next shot";
        // Passing a function instead of a fixed point lets the aim read her chest again as she
        // walks.
        game.aimAndFire([chest] { return chest->position(); });
        // An ASSERT that fails inside the helper leaves only the helper, so the test has to stop
        // itself.
        if (::testing::Test::HasFatalFailure()) return;
        // The result is ignored on purpose: a miss just leads to the next of up to six shots, and
        // the check after the loop decides.
        game.until([girl] { return girl->isdie; }, 1.5f);
    }
    ASSERT_TRUE(girl->isdie) << "the shots reached her";
    EXPECT_TRUE(Log::contains("hit the girl"));
    for (const Joint* j : joints) EXPECT_TRUE(j->isSimulated()) << j->gameObject()->name();

    std::vector<Collider*> limbs;
    girl->gameObject()->getComponentsInChildren(limbs);
    // At rest means every body is slow in both movement and spin; one twitching limb is enough to
    // say no.
    auto still = [&] {
        for (const auto& b : girl->rigidbodies)
            if (b->velocity().length() > 0.05f || b->angularVelocity().length() > 0.1f) return false;
        return true;
    };
    float restedAt = -1, sunk = 10;
    // The small margin keeps the last frame in when adding up frame times lands slightly above 4.
    for (float t = 0; t < 4 + 1e-4f; t += test::ShippedGame::kFrame) {
        game.frames(1);
        // a limb may press into the ground as it lands, never through it
        for (const auto& b : girl->rigidbodies) sunk = std::min(sunk, b->worldCenterOfMass().y);
        // Holds the start of the latest unbroken rest. Still at 1.2, moving at 1.5 and still from
        // 2.0 on gives 2.0; moving in the last frame leaves -1, which fails the lower bound below.
        if (still() && restedAt < 0) restedAt = t;
        if (!still()) restedAt = -1;
    }
    EXPECT_GE(restedAt, 0.4f) << "she falls rather than drops into place";
    EXPECT_LE(restedAt, 4.0f) << "and lies still within four seconds";
    EXPECT_GT(sunk, 0) << "no part of her goes through the ground";
    float lowest = 10, highest = -10;
    for (const Collider* c : limbs) {
        // A disabled collider takes no part in the lying pose, so its bounds are left out.
        if (!c->enabled()) continue;
        lowest = std::min(lowest, c->bounds().min.y);
        highest = std::max(highest, c->bounds().max.y);
    }
    EXPECT_GT(lowest, -0.02f) << "she lies on the ground, not in it";
    EXPECT_LT(highest, 0.8f) << "she lies rather than stands";
    for (const Joint* j : joints)
        EXPECT_LT(j->limitExcess(), 2.0f) << j->gameObject()->name() << " within its limits";
    for (const auto& b : girl->rigidbodies) EXPECT_FALSE(b->isKinematic()) << b->gameObject()->name();
}

} // namespace
