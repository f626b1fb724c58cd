/*
 * Plays balloon spawning, colouring, rising, drifting and being shot in a real program stepped
 * frame by frame, and checks what the world then holds. Tests build a spawner or place a balloon,
 * let time pass, and read results back through component searches, the log, ray casts and tween
 * counts. Changes made to the balloon template are seen by the copies made after them, so tests
 * alter it before building the spawner. The spawner keeps copies made ahead, and the last two
 * tests check that these cannot be told from copies made on demand and that they vanish with their
 * spawner.
 */
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/targets/AIplatescript.h"
#include "game/targets/AIproperties.h"
#include "game/targets/Baloonmove.h"
#include "game/targets/Bullethitscript.h"
#include "game/targets/CreateBaloon.h"
#include "game/targets/MoveObject.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Tween.h"
#include "targets/TargetFixture.h"

using namespace mk;
using mk::test::TargetPrefabs;

namespace {

class Balloons : public test::TargetTest {
protected:
    GameObject* balloonTemplate() { return program->resources().load(TargetPrefabs::kBaloon); }
    // Builds a spawner with one point object per position. The fields are filled while the
    // construction scope is open, so the component has its points and template before it starts to
    // run. The points are separate objects, not children, and outlive the spawner.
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
    // Searches afresh on each call, so the result holds only what is in play at that moment;
    // copies waiting in a reserve are not found. The pointers are plain ones and must not be used
    // once a balloon is destroyed.
    std::vector<MoveObject*> balloons() { return world().findComponents<MoveObject>(); }
    // A balloon's tree as the game sees it: names, tags, layers, activity, local poses, and
    // each component with its enabled state.
    static std::string describe(const GameObject& go) {
        // Rotation is left out of the text, so a caller that cares about it compares angles
        // separately.
        std::ostringstream out;
        const Transform* t = go.transform();
        out << go.name() << " tag " << go.tag() << " layer " << go.layer() << " active "
            << go.activeInHierarchy() << " at " << t->localPosition().x << "," << t->localPosition().y << ","
            << t->localPosition().z << " scale " << t->localScale().x << "," << t->localScale().y << "\n";
        for (const auto& c : go.components()) {
            out << "  " << c->className();
            if (auto* b = dynamic_cast<const Behaviour*>(c.get()))
                out << (b->isActiveAndEnabled() ? " on" : " off");
            out << "\n";
        }
        // Children follow their parent in order, so two trees give equal text only if their
        // children also come in the same order.
        for (int i = 0; i < t->childCount(); ++i) out << describe(*t->child(i)->gameObject());
        return out.str();
    }
};

TEST_F(Balloons, ColoursCoverTheWholeTableAndReachTheRendererAndTheBurstEffect) {
    const Color table[] = {{1, 0, 0, 1},          {0, 0, 1, 1}, {0, 1, 0, 1},
                           {0.5f, 0.5f, 0.5f, 1}, {0, 1, 1, 1}, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}};
    GameObject* balloon = place(TargetPrefabs::kBaloon, {0, 0, 10});
    auto* mover = balloon->getComponent<MoveObject>();
    auto* renderer = balloon->getComponent<MeshRenderer>();
    auto* burst = mover->BaloonEffect->getComponent<ParticleEffect>();
    std::set<int> seen;
    // Both the renderer and the effect are compared after every draw, so a colour that reaches
    // only one of them is caught at once. 200 draws leave ample room for all six entries to turn
    // up.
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
    // The log rounds to three places: 235/255 is 0.9216 and prints as 0.922, 4/255 is 0.0157 and
    // prints as 0.016.
    EXPECT_TRUE(Log::contains(">>>>>>RGBA(1.000, 0.922, 0.016, 1.000)"));
    EXPECT_TRUE(Log::contains(">>>>>>RGBA(0.500, 0.500, 0.500, 1.000)"));

    mover->ShowBalloonEffect();
    frames(1);
    auto bursts = world().findComponents<ParticleEffect>();
    // The effect that the mover refers to is not counted by the search; the single one found is
    // the burst just shown, at the balloon's place and in its last colour.
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->transform()->position(), balloon->transform()->position());
    EXPECT_EQ(bursts[0]->startColor(), mover->BalloonColor);

    // Without a renderer the colour is kept: the last index drawn stays.
    const Color last = mover->BalloonColor;
    world().destroy(renderer);
    // A frame runs before the next draws so that the renderer's removal has gone through.
    frames(1);
    for (int i = 0; i < 20; ++i) {
        mover->ChangeColor();
        EXPECT_EQ(mover->BalloonColor, last);
    }
}

TEST_F(Balloons, OneBalloonAtATimeRisesToTheTopThenTheNextOneComes) {
    // Nothing here hands this object to the spawner or the balloon, yet the balloon's Target must
    // turn out to be it. It is created before the spawner so that it is there when the first
    // balloon looks for its top.
    GameObject* top = world().create("FinalPosi");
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
    // Both spawn points have |x| = 2, so the check holds whichever one was drawn.
    EXPECT_NEAR(std::abs(start.x), 2.0f, 1e-4f);
    EXPECT_EQ(first->getComponent<MeshRenderer>()->material()->color, first->BalloonColor);

    seconds(4); // half the rise, eased out
    // The rise takes 8 s along a sine: halfway, sin(90° / 2) = 0.707 of 6 units gives 4.24. The
    // tolerance covers the 0.1 s by which the sample comes late.
    EXPECT_NEAR(first->transform()->position().y, 6 * std::sin(std::numbers::pi_v<float> / 4), 0.15f);
    EXPECT_EQ(first->transform()->position().x, start.x);

    // A Ref turns false once its object is destroyed, whereas the plain pointer could not be
    // tested after that.
    Ref<MoveObject> firstRef = first;
    std::size_t most = 0;
    for (int i = 0; i < 15 * 50; ++i) { // to 20 s after start
        frames(1);
        // The count is taken on every frame, so even a brief overlap of an old balloon with its
        // successor would show.
        most = std::max(most, balloons().size());
    }
    EXPECT_FALSE(firstRef) << "destroyed at the end of its rise";
    EXPECT_EQ(most, 1u) << "never two on their way";
    // A third rise would end only at 25 s, so at the 20 s mark two messages have been logged and
    // the third balloon is still on its way.
    EXPECT_EQ(Log::count(">>>>>Create New Baloon>>>>"), 2u) << "rises end 9 s and 17 s after start";
    ASSERT_EQ(balloons().size(), 1u);
    EXPECT_EQ(balloons()[0]->Parent.get(), s);
}

TEST_F(Balloons, SpawnsComeFromEverySpawnPointWithTheTemplatesRotation) {
    balloonTemplate()->transform()->setRotation(Quat::euler(0, 30, 0));
    CreateBaloon* s = spawner({{-2, 0, 10}, {0, 0, 10}, {2, 0, 10}});
    std::set<float> xs;
    // Called directly and without running a frame, so every balloon is still exactly on its spawn
    // point. That is why the x values can be compared as exact floats below.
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
    for (bool withSide : {false, true}) {
        SCOPED_TRACE(withSide ? "side point" : "nothing");
        // The template is shared by both passes, so its side points are emptied first; otherwise a
        // pass would add to what an earlier one left.
        balloonTemplate()->getComponent<MoveObject>()->poisi.clear();
        if (withSide) balloonTemplate()->getComponent<MoveObject>()->poisi.push_back(side->transform());
        CreateBaloon* s = spawner({{1, 2, 10}});
        seconds(1.1f);
        ASSERT_EQ(balloons().size(), 1u);
        Transform* b = balloons()[0]->transform();
        seconds(2);
        // Only x follows the side point: spawned at (1, 2), with the side at (3, 0), the balloon
        // ends at x = 3 and keeps y = 2.
        EXPECT_NEAR(b->position().x, withSide ? 3.0f : 1.0f, 1e-4f);
        EXPECT_NEAR(b->position().y, 2.0f, 1e-4f);
        seconds(20);
        EXPECT_EQ(balloons().size(), 1u);
        // The next balloon is prompted by the end of a rise. Without a top there is no rise to
        // end, so this one stays and the message is not logged in either pass.
        EXPECT_EQ(Log::count(">>>>>Create New Baloon>>>>"), 0u);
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
    // Compared without tolerance: the floaters must not move at all before the intro flag is
    // raised.
    EXPECT_EQ(positions(), start) << "the intro is still running";

    playercontroller::IsIntrofinished = true;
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
        // The climb speed must lie between 0.15 * 0.25 = 0.0375 and 0.2 * 1 = 0.2 units/s, which
        // is roughly 0.09 to 0.5 units over these 2.5 s.
        EXPECT_GT(firstRise / 2.5f, 0.15f * 0.25f - 1e-4f);
        EXPECT_LT(firstRise / 2.5f, 0.2f * 1.0f + 1e-4f);
        const float drift = late[i].x - start[i].x;
        EXPECT_GT(std::abs(drift), std::abs(mid[i].x - start[i].x)) << "keeps drifting the same way";
        EXPECT_LT(std::abs(drift), 1.0f) << "never past its side";
        EXPECT_EQ(late[i].z, start[i].z);
        // This is the z part of the quaternion, not degrees; for a small tilt it has the sign of
        // the angle. A drift to positive x must come with a negative z and the other way round, so
        // the negated product is positive.
        const float tilt = floaters[static_cast<std::size_t>(i)]->rotation().z;
        EXPECT_GT(-tilt * drift, 0.0f) << "the sway leans with the drift";
        left += drift < 0;
    }
    // If both sides are equally likely, all eight floaters would agree in only 2 of 256 outcomes.
    EXPECT_GT(left, 0);
    EXPECT_LT(left, kCount) << "both sides are drawn";

    playercontroller::Showinghitcamera = true;
    // Taken before any frame runs with the flag up, so not even one last step of movement is
    // allowed.
    const std::vector<Vec3> frozen = positions();
    seconds(1);
    EXPECT_EQ(positions(), frozen) << "still while the hit camera shows";
    playercontroller::Showinghitcamera = false;
    seconds(0.1f);
    EXPECT_NE(positions(), frozen);
}

TEST_F(Balloons, AReservedBalloonIsWhatACopyMadeAtThatMomentWouldBe) {
    GameObject* top = world().create("FinalPosi");
    top->transform()->setPosition({0, 6, 0});
    // Turned before the spawner exists, because copies made ahead take the template's rotation as
    // it is when they are made.
    balloonTemplate()->transform()->setRotation(Quat::euler(0, 20, 0));
    CreateBaloon* s = spawner({{2, 0, 10}});
    // Counted before the first frame, which is when the reserve is filled.
    const std::size_t before = world().objectCount();
    frames(1);
    ASSERT_EQ(s->reserved(), CreateBaloon::kReserveSize) << "made at start";
    EXPECT_GT(world().objectCount(), before);
    // waiting copies are nowhere in the game: not found, not hit, not listed, not tweened
    EXPECT_TRUE(balloons().empty());
    EXPECT_EQ(world().findWithTag("Baloon"), nullptr);
    EXPECT_EQ(world().findComponent<Bullethitscript>(), nullptr);
    EXPECT_FALSE(Physics::raycast({0, 0, -5}, Vec3::forward(), 50));
    EXPECT_EQ(Tween::countAll(), 0);

    // Going one frame at a time stops on the very frame the balloon appears. The fresh copy made
    // next then starts its rise in step with it, and the two can later be compared without
    // tolerance.
    for (int i = 0; i < 100 && balloons().empty(); ++i) frames(1);
    ASSERT_EQ(balloons().size(), 1u);
    EXPECT_EQ(s->reserved(), CreateBaloon::kReserveSize - 1) << "the first came from the reserve";
    GameObject* reserved = balloons()[0]->gameObject();
    // what spawning did before there was a reserve
    GameObject* fresh =
        world().instantiate(*balloonTemplate(), {2, 0, 10}, balloonTemplate()->transform()->rotation());
    // The spawner is set before activation, so the copy already knows its Parent when it becomes
    // active.
    fresh->getComponent<MoveObject>()->Parent = s;
    fresh->setActive(true);
    frames(1);

    // The random colour is not part of this text; each balloon's colour is checked against its own
    // mover below.
    EXPECT_EQ(describe(*reserved), describe(*fresh));
    for (GameObject* b : {reserved, fresh}) {
        SCOPED_TRACE(b == fresh ? "fresh" : "reserved");
        auto* mover = b->getComponent<MoveObject>();
        EXPECT_EQ(mover->Parent.get(), s);
        EXPECT_EQ(mover->Target.get(), top->transform());
        EXPECT_EQ(mover->BaloonEffect.get(),
                  balloonTemplate()->getComponent<MoveObject>()->BaloonEffect.get());
        EXPECT_LT(Quat::angle(b->transform()->rotation(), Quat::euler(0, 20, 0)), 0.01f);
        auto* renderer = b->getComponent<MeshRenderer>();
        EXPECT_EQ(renderer->material()->color, mover->BalloonColor);
        EXPECT_NE(renderer->material(), balloonTemplate()->getComponent<MeshRenderer>()->material())
            << "the colour stays with this balloon";
        auto* target = b->getComponent<AIproperties>();
        ASSERT_EQ(target->Allbullethitobjs.size(), 1u);
        // The reference inside the copied tree must lead to this balloon's own hit part; if it
        // still led to the template's, shots at the balloon would count elsewhere.
        EXPECT_EQ(target->Allbullethitobjs[0]->gameObject()->transform()->parent(), b->transform());
        EXPECT_EQ(Tween::count(b), 1);
    }
    EXPECT_EQ(balloonTemplate()->getComponent<MeshRenderer>()->material()->color, Color::white())
        << "the template keeps its colour";

    seconds(4);
    EXPECT_EQ(reserved->transform()->position(), fresh->transform()->position()) << "the same rise";
    EXPECT_GT(reserved->transform()->position().y, 3.0f);
    // both are in the simulation where they have risen to, and take the shot the same way
    RaycastHit hit;
    // Both balloons are at the same place, so the ray may meet either one; only the tag is
    // checked.
    ASSERT_TRUE(
        Physics::raycast(reserved->transform()->position() - Vec3{0, 0, 5}, Vec3::forward(), hit, 50));
    EXPECT_TRUE(hit.transform->gameObject()->compareTag("Baloon"));
    for (GameObject* b : {reserved, fresh}) {
        bulletThrough(b->getComponentInChildren<Bullethitscript>());
        EXPECT_EQ(b->getComponent<AIproperties>()->Maximumshots, 0);
    }
}

TEST_F(Balloons, TheReserveGoesWithItsSpawnerAndSpawningGoesOnWithoutIt) {
    GameObject* plate = program->resources().load(TargetPrefabs::kPlate);
    CreateBaloon* s = spawner({{0, 0, 10}});
    CreateBaloon* other = spawner({{0, 0, 10}});
    const std::size_t before = world().objectCount();
    frames(1);
    ASSERT_EQ(s->reserved(), CreateBaloon::kReserveSize);
    ASSERT_EQ(other->reserved(), CreateBaloon::kReserveSize);

    // used up: the next balloons are copied when spawned
    for (std::size_t i = 0; i < CreateBaloon::kReserveSize + 3; ++i) s->InstanceBaloon();
    EXPECT_EQ(s->reserved(), 0u);
    EXPECT_EQ(balloons().size(), CreateBaloon::kReserveSize + 3);
    for (MoveObject* b : balloons()) EXPECT_EQ(b->Parent.get(), s);
    // The search returns a list of its own, so destroying balloons while walking it does not
    // disturb the loop.
    for (MoveObject* b : balloons()) world().destroy(b->gameObject());
    frames(1);

    // a spawner given another template copies that one, whatever it made ahead
    other->Baloon = plate;
    other->InstanceBaloon();
    // The waiting copies were made from the balloon template, so spawning a plate must leave their
    // number untouched.
    EXPECT_EQ(other->reserved(), CreateBaloon::kReserveSize);
    EXPECT_TRUE(balloons().empty());
    AIplatescript* spawned = world().findComponent<AIplatescript>();
    ASSERT_NE(spawned, nullptr);
    world().destroy(spawned->gameObject());
    // a template that is gone spawns nothing
    other->Baloon = nullptr;
    other->InstanceBaloon();
    EXPECT_TRUE(Log::containsFragment("no balloon or no spawn point"));

    // what was made ahead and never spawned goes with its spawner
    world().destroy(other->gameObject());
    world().destroy(s->gameObject());
    frames(1);
    // The earlier count held two spawners and their two points. The spawners account for the 2
    // taken off, and any waiting copy left behind would push the figure above that.
    EXPECT_EQ(world().objectCount(), before - 2) << "all but the two spawners' points are gone";
}

} // namespace
