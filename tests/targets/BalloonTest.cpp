/*
 * Checks how target balloons are coloured, spawned, raised and replaced, and how free-floating
 * ones climb and drift. Most tests build a small scene, let simulated time pass with seconds() or
 * frames(), and compare positions, object counts and log lines. CreateBaloon spawns balloons from
 * a template, and each carries a MoveObject that points back to its spawner; the end of a rise
 * brings the next one. Baloonmove is tested apart from that chain, steered by two static flags of
 * playercontroller. Random choices are checked through many draws or by range.
 */
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "game/targets/Baloonmove.h"
#include "game/targets/CreateBaloon.h"
#include "game/targets/MoveObject.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "targets/TargetFixture.h"

using namespace mk;
using mk::test::TargetPrefabs;

namespace {

// Adds the spawner scene to the target fixture. The template comes from the program's resources,
// so a change made to it shows in balloons spawned later in the same test.
class Balloons : public test::TargetTest {
protected:
    GameObject* balloonTemplate() { return program->resources().load(TargetPrefabs::kBaloon); }
    // Builds a spawner that chooses among the given points. The points and the template are filled
    // in while the construction scope is open, and the first balloon comes only as time passes.
    CreateBaloon* spawner(std::vector<Vec3> points) {
        World::ConstructionScope scope(world());
        auto* s = world().create("Spawner")->addComponent<CreateBaloon>();
        for (Vec3 p : points) {
            GameObject* at = world().create("Point");
            at->transform()->setPosition(p);
            s->BaloonPosi.push_back(at->transform());
        }
        s->Baloon = balloonTemplate();
        return s;
    }
    std::vector<MoveObject*> balloons() { return world().findComponents<MoveObject>(); }
};

TEST_F(Balloons, ColoursCoverTheWholeTableAndReachTheRendererAndTheBurstEffect) {
    // The order has no meaning here; a drawn colour only has to equal one of the six exactly.
    const Color table[] = {{1, 0, 0, 1},          {0, 0, 1, 1}, {0, 1, 0, 1},
                           {0.5f, 0.5f, 0.5f, 1}, {0, 1, 1, 1}, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}};
    GameObject* balloon = place(TargetPrefabs::kBaloon, {0, 0, 10});
    auto* mover = balloon->getComponent<MoveObject>();
    auto* renderer = balloon->getComponent<MeshRenderer>();
    auto* burst = mover->BaloonEffect->getComponent<ParticleEffect>();
    std::set<int> seen;
    // With even draws, 200 tries miss a given colour with a chance of (5/6)^200, about 1 in 10^16,
    // so all six can be demanded.
    for (int i = 0; i < 200; ++i) {
        mover->ChangeColor();
        int index = -1;
        for (int k = 0; k < 6; ++k)
            if (mover->BalloonColor == table[k]) index = k;
        ASSERT_GE(index, 0) << "a colour off the table";
        seen.insert(index);
        EXPECT_EQ(renderer->material()->color, mover->BalloonColor);
        EXPECT_EQ(burst->startColor(), mover->BalloonColor);
    }
    EXPECT_EQ(seen.size(), 6u);
    // The log shows three decimals: 235/255 is 0.9216 and appears as 0.922, 4/255 is 0.0157 and
    // appears as 0.016.
    EXPECT_TRUE(Log::contains(">>>>>>RGBA(1.000, 0.922, 0.016, 1.000)"));
    EXPECT_TRUE(Log::contains(">>>>>>RGBA(0.500, 0.500, 0.500, 1.000)"));

    mover->ShowBalloonEffect();
    frames(1);
    auto bursts = world().findComponents<ParticleEffect>();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->transform()->position(), balloon->transform()->position());
    EXPECT_EQ(bursts[0]->startColor(), mover->BalloonColor);

    // Without a renderer the colour is kept: the last index drawn stays.
    const Color last = mover->BalloonColor;
    // With the renderer gone, twenty further calls must leave the colour alone; a single call
    // could repeat the old colour by chance.
    world().destroy(renderer);
    frames(1);
    for (int i = 0; i < 20; ++i) {
        mover->ChangeColor();
        EXPECT_EQ(mover->BalloonColor, last);
    }
}

TEST_F(Balloons, OneBalloonAtATimeRisesToTheTopThenTheNextOneComes) {
    GameObject* top = world().create("FinalPosi");
    // The rise ends at the height of the object with this name, here 6; the spawn points lie at
    // height 0.
    top->transform()->setPosition({0, 6, 0});
    CreateBaloon* s = spawner({{-2, 0, 10}, {2, 0, 10}});
    seconds(0.9f);
    EXPECT_TRUE(balloons().empty()) << "the first comes after 1 s";
    seconds(0.2f);
    ASSERT_EQ(balloons().size(), 1u);
    MoveObject* first = balloons()[0];
    EXPECT_EQ(first->Parent.get(), s);
    EXPECT_EQ(first->Target.get(), top->transform());
    const Vec3 start = first->transform()->position();
    // Either point may be drawn, so only the distance from the middle is fixed.
    EXPECT_NEAR(std::abs(start.x), 2.0f, 1e-4f);
    EXPECT_EQ(first->getComponent<MeshRenderer>()->material()->color, first->BalloonColor);

    seconds(4); // half the rise, eased out
    // The rise lasts 8 s from 1 s on, and 5.1 s have passed. The exact height is 6 * sin(pi/2 *
    // 4.1/8), about 4.33, against 4.24 at the halfway mark, which the tolerance covers.
    EXPECT_NEAR(first->transform()->position().y, 6 * std::sin(std::numbers::pi_v<float> / 4), 0.15f);
    EXPECT_EQ(first->transform()->position().x, start.x);

    // The Ref turns false when the balloon is destroyed, while the raw pointer must not be used
    // after that.
    Ref<MoveObject> firstRef = first;
    std::size_t most = 0;
    // 750 frames of 0.02 s are 15 s. The first rise ends at 9 s and the second at 17 s, so the
    // loop stops with the third balloon on its way.
    for (int i = 0; i < 15 * 50; ++i) { // to 20 s after start
        frames(1);
        most = std::max(most, balloons().size());
    }
    EXPECT_FALSE(firstRef) << "destroyed at the end of its rise";
    EXPECT_EQ(most, 1u) << "never two on their way";
    EXPECT_EQ(Log::count(">>>>>Create New Baloon>>>>"), 2u) << "rises end 9 s and 17 s after start";
    ASSERT_EQ(balloons().size(), 1u);
    EXPECT_EQ(balloons()[0]->Parent.get(), s);
}

TEST_F(Balloons, SpawnsComeFromEverySpawnPointWithTheTemplatesRotation) {
    // Set before any spawn, so that each balloon has a rotation to take over that differs from the
    // default.
    balloonTemplate()->transform()->setRotation(Quat::euler(0, 30, 0));
    CreateBaloon* s = spawner({{-2, 0, 10}, {0, 0, 10}, {2, 0, 10}});
    std::set<float> xs;
    // Calls the spawn directly and lets no time pass, so no timed balloon joins the 60 and none
    // has moved. The x values can therefore be compared exactly.
    for (int i = 0; i < 60; ++i) s->InstanceBaloon();
    for (MoveObject* b : balloons()) {
        xs.insert(b->transform()->position().x);
        EXPECT_LT(Quat::angle(b->transform()->rotation(), Quat::euler(0, 30, 0)), 0.01f);
        EXPECT_EQ(b->Parent.get(), s);
    }
    EXPECT_EQ(balloons().size(), 60u);
    EXPECT_EQ(xs, (std::set<float>{-2, 0, 2}));
}

TEST_F(Balloons, WithoutATopABalloonOnlyDriftsToItsSidePointAndNoNextOneComes) {
    GameObject* side = world().create("Side");
    side->transform()->setPosition({3, 0, 0});
    // No "FinalPosi" object exists in either pass, so no balloon has a top to rise to.
    for (bool withSide : {false, true}) {
        SCOPED_TRACE(withSide ? "side point" : "nothing");
        // The template keeps its list between passes, so it is cleared before the side point is
        // added.
        balloonTemplate()->getComponent<MoveObject>()->poisi.clear();
        if (withSide) balloonTemplate()->getComponent<MoveObject>()->poisi.push_back(side->transform());
        CreateBaloon* s = spawner({{1, 2, 10}});
        seconds(1.1f);
        ASSERT_EQ(balloons().size(), 1u);
        Transform* b = balloons()[0]->transform();
        seconds(2);
        // The balloon starts at (1, 2, 10) and the side point is at (3, 0, 0). Only x is taken
        // over: it goes to 3 while the height stays 2.
        EXPECT_NEAR(b->position().x, withSide ? 3.0f : 1.0f, 1e-4f);
        EXPECT_NEAR(b->position().y, 2.0f, 1e-4f);
        // Far longer than the 8 s of a full rise, so a successor would have shown up by now.
        seconds(20);
        EXPECT_EQ(balloons().size(), 1u);
        EXPECT_EQ(Log::count(">>>>>Create New Baloon>>>>"), 0u);
        // Both must go, or the next pass would find an old balloon or have two spawners at work.
        world().destroy(b->gameObject());
        world().destroy(s->gameObject());
        frames(1);
    }
}

TEST_F(Balloons, FloatingBalloonsClimbSteadilyAndDriftToARandomSideOnlyWhileThePlayerCanSeeThem) {
    constexpr int kCount = 8;
    std::vector<Transform*> floaters;
    for (int i = 0; i < kCount; ++i) {
        GameObject* go = world().create("Floater");
        go->transform()->setPosition({static_cast<float>(i) * 3, 1, 10});
        go->addComponent<Baloonmove>();
        floaters.push_back(go->transform());
    }
    auto positions = [&] {
        std::vector<Vec3> out;
        for (Transform* t : floaters) out.push_back(t->localPosition());
        return out;
    };
    const std::vector<Vec3> start = positions();
    seconds(2);
    EXPECT_EQ(positions(), start) << "the intro is still running";

    // Static, and so shared by all floaters: one assignment sets the whole group moving.
    playercontroller::IsIntrofinished = true;
    // Two windows of equal length, so that a steady climb gives equal rises without dividing by
    // time.
    seconds(2.5f);
    const std::vector<Vec3> mid = positions();
    seconds(2.5f);
    const std::vector<Vec3> late = positions();
    int left = 0;
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        const float firstRise = mid[i].y - start[i].y;
        const float secondRise = late[i].y - mid[i].y;
        EXPECT_NEAR(secondRise, firstRise, 1e-3f) << "a steady climb";
        // The speed must lie between 0.15 * 0.25 = 0.0375 and 0.2 units per second, which is a
        // rise of about 0.09 to 0.5 in each window.
        EXPECT_GT(firstRise / 2.5f, 0.15f * 0.25f - 1e-4f);
        EXPECT_LT(firstRise / 2.5f, 0.2f * 1.0f + 1e-4f);
        const float drift = late[i].x - start[i].x;
        EXPECT_GT(std::abs(drift), std::abs(mid[i].x - start[i].x)) << "keeps drifting the same way";
        EXPECT_LT(std::abs(drift), 1.0f) << "never past its side";
        EXPECT_EQ(late[i].z, start[i].z);
        const float tilt = floaters[static_cast<std::size_t>(i)]->rotation().z;
        // Drift and tilt must have opposite signs: a drift of 0.5 with a tilt of -0.1 gives 0.05,
        // which passes.
        EXPECT_GT(-tilt * drift, 0.0f) << "the sway leans with the drift";
        left += drift < 0;
    }
    // Between one and seven of the eight must have gone left, so that both directions occur.
    EXPECT_GT(left, 0);
    EXPECT_LT(left, kCount) << "both sides are drawn";

    playercontroller::Showinghitcamera = true;
    const std::vector<Vec3> frozen = positions();
    seconds(1);
    EXPECT_EQ(positions(), frozen) << "still while the hit camera shows";
    playercontroller::Showinghitcamera = false;
    seconds(0.1f);
    // The lists differ as soon as one floater has moved, so a short wait is enough.
    EXPECT_NE(positions(), frozen);
}

} // namespace
