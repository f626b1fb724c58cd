#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/AIproperties.h"
#include "game/targets/Bullethitscript.h"
#include "game/targets/CreateBaloon.h"
#include "game/targets/MoveObject.h"
#include "game/weapons/BulletDummy.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "game/weapons/raycastfire.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SlabPool.h"
#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "support/AllocationCounter.h"
#include "ui/pages/LevelselectionPage.h"

using namespace mk;

namespace {

// Level 17 as it ships: two boards and three balloon spawners, each sending up a balloon
// that rises for 8 s and makes way for the next.
class BalloonLevel : public ::testing::Test {
protected:
    static constexpr int kLevel = 17;
    test::ShippedGame game;
    World& world() { return game.program.world(); }

    void SetUp() override {
        UIcontrol::Levelselected = kLevel;
        LevelselectionPage::CurrentLevel = kLevel;
        game.program->scenes().load(UIcontrol::levelSceneName(kLevel));
        game.frames(5); // the load and the level's first frames
        spawners = world().findComponents<CreateBaloon>();
        ASSERT_EQ(spawners.size(), 3u);
        ASSERT_TRUE(UIcontrol::Obj);
    }
    std::vector<MoveObject*> balloons() { return world().findComponents<MoveObject>(); }
    std::vector<CreateBaloon*> spawners;
};

TEST_F(BalloonLevel, AMinuteOfPlayWithBalloonsComingAndGoingAllocatesNothing) {
    for (CreateBaloon* s : spawners) EXPECT_EQ(s->reserved(), CreateBaloon::kReserveSize);
    const std::size_t targets = UIcontrol::Obj->AllAIproperties.size();
    EXPECT_EQ(targets, 2u) << "the boards; balloons never count";
    const long allocations = test::AllocationCounter::during([&] { game.frames(3000); });
    // under the address sanitizer components come from the heap, so only the flow is checked there
    if (SlabPool::pooling()) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_GE(Log::count(">>>>>Create New Baloon>>>>"), 3u * 6u) << "every spawner sent up several";
    EXPECT_EQ(balloons().size(), 3u);
    for (CreateBaloon* s : spawners) EXPECT_EQ(s->reserved(), CreateBaloon::kReserveSize - 8);
    EXPECT_EQ(UIcontrol::Obj->AllAIproperties.size(), targets);
}

TEST_F(BalloonLevel, ShootingARisingBalloonAllocatesNothing) {
    // The bullet takes about a second to get there, so the shot is taken late in a rise,
    // when the balloon has slowed: the second balloon of the spawner in the middle.
    auto middle = [&]() -> MoveObject* {
        for (MoveObject* b : balloons())
            if (std::abs(b->transform()->position().x) < 0.5f) return b;
        return nullptr;
    };
    ASSERT_TRUE(game.until([&] { return middle() != nullptr; }, 2.0f));
    const Ref<MoveObject> first = middle();
    ASSERT_TRUE(game.until([&] { return !first && middle(); }, 9.0f));
    Ref<MoveObject> balloon = middle();
    Ref<Bullethitscript> skin = balloon->gameObject()->getComponentInChildren<Bullethitscript>();
    Ref<AIproperties> target = balloon->getComponent<AIproperties>();
    ASSERT_TRUE(skin && target);
    float age = 0; // seconds since it was spawned, give or take a frame
    auto frame = [&] {
        game.frames(1);
        age += test::ShippedGame::kFrame;
    };
    while (age < 3.0f) frame();
    ASSERT_TRUE(playercontroller::IsIntrofinished);
    BulletDummy* bullet = world().find("MainPlayer")->getComponentInChildren<BulletDummy>(true);
    ASSERT_NE(bullet, nullptr);
    const int score = UIcontrol::Score;
    const int bullets = genericShooter::myScript->currentammo;

    test::AllocationCounter::start();
    // the rifle up, then the aim kept on the balloon until it is 6.4 s into its rise
    Vec2 finger = test::ShippedGame::centre();
    InputDriver::touchBegin(0, finger);
    frame();
    while (!genericShooter::Readytoshootnow && age < 5.0f) frame();
    ASSERT_TRUE(genericShooter::Readytoshootnow) << "the rifle never came up";
    while (age < 6.4f && skin) {
        finger = finger + game.offCentre(skin->transform()->position()) * 0.5f;
        InputDriver::touchMove(0, finger);
        frame();
    }
    ASSERT_TRUE(skin);
    InputDriver::touchEnd(0, finger);
    game.frames(1);
    const raycastfire* resolver = world().findComponent<raycastfire>();
    ASSERT_NE(resolver, nullptr);
    EXPECT_EQ(resolver->hit.transform.get(), skin->transform()) << "the shot went at the balloon";
    const bool hit = game.until([&] { return target && target->Maximumshots <= 0; }, 2.0f);
    // the hit camera follows the bullet home, then the rifle reloads
    const bool home = game.until(
        [&] {
            return !bullet->gameObject()->activeInHierarchy() && !genericShooter::myScript->reloading() &&
                   !playercontroller::Showinghitcamera;
        },
        8.0f);
    const long allocations = test::AllocationCounter::stop();
    ASSERT_TRUE(hit) << "the shot missed the balloon";
    EXPECT_TRUE(home);
    EXPECT_EQ(genericShooter::myScript->currentammo, bullets - 1);
    EXPECT_EQ(UIcontrol::Score, score + 5) << "a balloon is worth 5";
    if (SlabPool::pooling()) {
        EXPECT_EQ(allocations, 0);
    }
}

} // namespace
