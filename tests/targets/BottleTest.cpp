/*
 * Checks what happens when bottles and boards are shot: which hit bursts them, how their pieces
 * fly, what becomes of their parts, and who is told or hears it. The tests place a prefab, send a
 * bullet through a named part and then look at the pieces, the hierarchy, the session's target
 * list or message probes. Maximumshots decides how many hits a target takes, so tests of a
 * surviving target raise it to 2. Effects of the shot itself are checked at once, those of physics
 * after one or more frames. Tests that loop over cases destroy their objects and run a frame
 * before the next case.
 */
#include <cmath>
#include <set>

#include "game/session/UIcontrol.h"
#include "game/targets/AIbottlescript.h"
#include "game/targets/Applydamage.h"
#include "game/targets/Bullethitscript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "targets/MessageProbe.h"
#include "targets/TargetFixture.h"

using namespace mk;
using mk::test::MessageProbe;
using mk::test::TargetPrefabs;

namespace {

using Bottle = test::TargetTest;

TEST_F(Bottle, EveryBurstFreesItsPiecesOntoThePieceLayer) {
    for (const char* path : {TargetPrefabs::kBottle, TargetPrefabs::kBoard}) {
        SCOPED_TRACE(path);
        GameObject* target = place(path, {0, 0, 6});
        // The pieces must be held still before the shot, or finding them free afterwards would
        // prove nothing.
        for (int i = 0; i < TargetPrefabs::kPieceCount; ++i) ASSERT_TRUE(piece(target, i)->isKinematic());
        bulletThrough(part(target, path == TargetPrefabs::kBottle ? "Body" : "Face"));
        for (int i = 0; i < TargetPrefabs::kPieceCount; ++i) {
            Rigidbody* p = piece(target, i);
            EXPECT_EQ(p->gameObject()->layer(), AIbottlescript::kPieceLayer);
            EXPECT_FALSE(p->isKinematic());
            EXPECT_TRUE(p->useGravity());
            EXPECT_EQ(p->constraints(), Freeze::None);
        }
        // Taken after the burst but before time passes, so the fall is measured from where the
        // piece was let go.
        const float y0 = piece(target, 0)->transform()->position().y;
        seconds(5);
        EXPECT_LT(piece(target, 0)->transform()->position().y, y0 - 5) << "free bodies fall";
    }
}

TEST_F(Bottle, BottlePiecesTurnToAWholeDegreeYawAndFlyAlongTheShotWithALift) {
    // Slanted on all three axes, so that a mixed-up axis or a lift taken from the shot would show.
    // Normalised it is about (0.443, -0.133, 0.886).
    const Vec3 shot = Vec3{1, -0.3f, 2}.normalized();
    aimAlong(shot);
    GameObject* bottle = place(TargetPrefabs::kBottle, {0, 1, 6});
    bulletThrough(part(bottle, "Body"));
    // The directions are kept from the moment of the burst, because the pieces may turn as soon as
    // physics runs.
    Vec3 forwards[TargetPrefabs::kPieceCount];
    std::set<int> yaws;
    for (int i = 0; i < TargetPrefabs::kPieceCount; ++i) {
        Transform* t = piece(bottle, i)->transform();
        const float yaw = t->eulerAngles().y;
        EXPECT_NEAR(yaw, std::round(yaw), 1e-2f);
        // The piece is compared with a pure turn about the vertical axis, so any pitch or roll
        // would open up an angle.
        EXPECT_LT(Quat::angle(t->rotation(), Quat::euler(0, std::round(yaw), 0)), 0.05f)
            << "pitch and roll kept";
        yaws.insert(static_cast<int>(std::lround(yaw)));
        forwards[i] = t->forward();
    }
    EXPECT_GT(yaws.size(), 1u) << "each piece draws its own yaw";
    frames(1); // one physics step with the force
    // Has to match the time one frame advances the physics, as the expected speed is worked out
    // from it.
    const float step = 0.02f;
    for (int i = 0; i < TargetPrefabs::kPieceCount; ++i) {
        Rigidbody* p = piece(bottle, i);
        // The sideways parts follow the shot, while the upward part is a fixed 0.5. The force is
        // about (133, 150, 266) plus the piece's own forward, which adds at most 1 on an axis.
        const Vec3 force = forwards[i] + Vec3{shot.x, 0.5f, shot.z} * 300;
        // Force times step over mass, plus one step of gravity. For a mass of 1 the shot gives 266
        // * 0.02, about 5.3 units per second, along z.
        const Vec3 expected = force * (step / p->mass()) + Physics::gravity() * step;
        const Vec3 v = p->velocity();
        EXPECT_NEAR(v.x, expected.x, 0.5f) << i;
        EXPECT_NEAR(v.y, expected.y, 0.5f) << i << ": the lift does not follow the shot's downward slant";
        EXPECT_NEAR(v.z, expected.z, 0.5f) << i;
    }
}

TEST_F(Bottle, BoardPiecesAreBlastedFromTheCentreAndPushedDownRange) {
    GameObject* board = place(TargetPrefabs::kBoard, {0, 0, 8});
    // Read before the shot, as the reference for which side a piece lies on.
    const Vec3 centre = board->transform()->position();
    bulletThrough(part(board, "Face"));
    frames(1);
    for (int i = 0; i < TargetPrefabs::kPieceCount; ++i) {
        Rigidbody* p = piece(board, i);
        const Vec3 v = p->velocity();
        const float side = p->transform()->position().x - centre.x;
        EXPECT_NEAR(v.z, 4.0f, 0.3f) << i << ": 4 units/s per kilogram straight down range";
        EXPECT_GT(v.y, 2.0f) << i << ": the blast lifts";
        // The product is positive only if a piece moves to the side it lies on: left of the centre
        // both factors are negative, right of it both are positive.
        EXPECT_GT(v.x * side, 0.0f) << i << ": away from the centre";
    }
}

TEST_F(Bottle, WithoutTheRigBottlePiecesFlyStraightUp) {
    // The shot direction is taken through this camera, so it has to be gone before the bullet
    // hits.
    world().destroy(aimCamera());
    GameObject* bottle = place(TargetPrefabs::kBottle, {0, 1, 6});
    bulletThrough(part(bottle, "Body"));
    EXPECT_TRUE(Log::containsFragment("no bullet to take the shot direction from"));
    frames(1);
    for (int i = 0; i < TargetPrefabs::kPieceCount; ++i) {
        const Vec3 v = piece(bottle, i)->velocity();
        EXPECT_GT(v.y, 10.0f) << i;
        // The sum of both sideways speeds bounds drift in every horizontal direction at once.
        EXPECT_LT(std::abs(v.x) + std::abs(v.z), 0.5f) << i;
    }
}

TEST_F(Bottle, OnlyTheDestroyingHitBurstsAndSwapsTheObjects) {
    GameObject* bottle = place(TargetPrefabs::kBottle, {0, 0, 6});
    auto* target = bottle->getComponent<AIbottlescript>();
    // Two hits are needed: the first must change nothing, the second must burst the bottle.
    target->Maximumshots = 2;
    GameObject* flame = world().create("Flame");
    // The flame starts off and the label on, so the swap is visible on both.
    flame->setActive(false);
    GameObject* label = world().create("Label");
    target->Enableobjects = {flame};
    target->Disableobjets = {label};

    bulletThrough(part(bottle, "Neck"));
    // Some frames pass so that an effect that comes late after the first hit would be caught as
    // well.
    frames(5);
    EXPECT_TRUE(piece(bottle, 0)->isKinematic());
    EXPECT_EQ(piece(bottle, 0)->gameObject()->layer(), 11);
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_TRUE(label->activeSelf());

    bulletThrough(part(bottle, "Body"));
    EXPECT_FALSE(piece(bottle, 0)->isKinematic());
    EXPECT_TRUE(flame->activeSelf());
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(Bottle, DestroyedBottleIsUntaggedDetachedAndSwitchedOffTenSecondsLater) {
    GameObject* stage = world().create("Stage");
    stage->transform()->setPosition({1, 0, 0});
    GameObject* bottle = place(TargetPrefabs::kBottle, {1, 1, 6}, stage->transform());
    // With a second target in the list, destroying the first does not empty it.
    place(TargetPrefabs::kBottle, {-1, 1, 6}); // keeps the level going
    auto* target = bottle->getComponent<AIbottlescript>();
    // A reference to the live list, so the size checked after the shot is the current one.
    auto& list = hud.control->AllAIproperties;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), target);

    bulletThrough(part(bottle, "Body"));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(part(bottle, "Body")->tag(), "Untagged");
    EXPECT_EQ(part(bottle, "Neck")->tag(), "Untagged") << "every part, hit or not";
    EXPECT_EQ(bottle->transform()->parent(), nullptr);
    // World x 1 below a stage at x 1 is a local offset of 0. Detaching with the local offset kept
    // would move the bottle to 0.
    EXPECT_NEAR(bottle->transform()->position().x, 1.0f, 1e-5f) << "keeps its place";

    // Checks at 9.9 s and 10.1 s enclose the switch-off at 10 s.
    seconds(9.9f);
    EXPECT_TRUE(bottle->activeSelf()) << "the pieces fly for a while";
    EXPECT_LT(piece(bottle, 0)->transform()->position().y, -20.0f);
    seconds(0.2f);
    EXPECT_FALSE(bottle->activeSelf());
    // The piece is off in the hierarchy, so it disappears together with its bottle.
    EXPECT_FALSE(piece(bottle, 0)->gameObject()->activeInHierarchy());
}

TEST_F(Bottle, StoppersDropTheirPartsOntoTheFirstPiecePassThroughTargetsKeepThem) {
    struct Case {
        const char* path;
        const char* part;
        bool stopsBullets;
    };
    // A board stops bullets and a bottle lets them through; the flag turns each expectation below
    // around.
    for (Case c : {Case{TargetPrefabs::kBoard, "Face", true}, Case{TargetPrefabs::kBottle, "Body", false}}) {
        SCOPED_TRACE(c.path);
        GameObject* target = place(c.path, {0, 0, 6});
        Bullethitscript* hit = part(target, c.part);
        // Noted before the shot, because a dropped part moves away with its piece and the ray
        // below needs the old place.
        const Vec3 partAt = hit->transform()->position();
        bulletThrough(hit);
        auto* box = hit->getComponent<BoxCollider>();
        Transform* first = piece(target, 0)->transform();
        EXPECT_EQ(box->enabled(), !c.stopsBullets);
        EXPECT_EQ(hit->transform()->parent() == first, c.stopsBullets);
        // Only the length is compared later: a tumbling piece swings its part around, which
        // changes the direction of the offset but not the distance.
        const Vec3 offset = hit->transform()->position() - first->position();
        seconds(0.5f);
        if (c.stopsBullets) {
            const Vec3 now = hit->transform()->position() - first->position();
            EXPECT_NEAR(now.length(), offset.length(), 1e-3f) << "the part rides on the piece";
        } else {
            EXPECT_NEAR(Vec3::distance(hit->transform()->position(), partAt), 0.0f, 1e-5f);
        }
        RaycastHit ray;
        // The ray starts 3 units in front of the part's old place and reaches 3 beyond it. The
        // mask limits it to the target's own layer, so pieces moved to another layer cannot be
        // struck in its stead.
        const bool struck = Physics::raycast(partAt - Vec3{0, 0, 3}, Vec3::forward(), ray, 6,
                                             LayerMask::only(target->layer()));
        EXPECT_EQ(struck, !c.stopsBullets) << "a dropped part can no longer be hit";
        world().destroy(target);
        frames(1);
    }
}

TEST_F(Bottle, OnlyThePlayersBurstTellsTheStageAboveAndEveryFurtherHitTellsItAgain) {
    struct Case {
        const char* what;
        int shots;
        bool byVolume;
        int told;
    };
    const Case cases[] = {
        {"player's destroying shot", 1, false, 1},
        {"player's shot that leaves it standing", 2, false, 0},
        {"a volume not on the player's behalf", 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* shelf = world().create("Shelf");
        // One probe sits two levels above the bottle and one directly above it, so a message that
        // stops at the first parent would be noticed.
        auto* above = shelf->addComponent<MessageProbe>();
        GameObject* holder = world().create("Holder", shelf->transform());
        auto* near = holder->addComponent<MessageProbe>();
        GameObject* bottle = place(TargetPrefabs::kBottle, {0, 0, 6}, holder->transform());
        // One bullet follows, so a value of 1 bursts the bottle and a value of 2 leaves it
        // standing.
        bottle->getComponent<AIbottlescript>()->Maximumshots = c.shots;
        if (c.byVolume) {
            Applydamage* v = damageVolume(Damagereftype::AIplayertype, {0, 2, 6});
            sweepDown(v, 2, 0.95f); // the neck only
            world().destroy(v->gameObject());
            // The hits count this value down. Without the check, a volume that missed would also
            // give zero messages and the case would pass for the wrong reason.
            EXPECT_LE(bottle->getComponent<AIbottlescript>()->Maximumshots, 0) << "it did burst";
        } else {
            bulletThrough(part(bottle, "Body"));
        }
        EXPECT_EQ(near->damaged, c.told);
        EXPECT_EQ(above->damaged, c.told) << "sent upwards";
        // The bottle has burst and left its parent by now, yet a hit on its other part must still
        // reach the holder, taking the count from 1 to 2.
        if (c.told > 0) {
            bulletThrough(part(bottle, "Neck"));
            EXPECT_EQ(near->damaged, 2);
        }
        world().destroy(shelf);
        // Destroyed separately because a burst bottle no longer hangs below the shelf and would
        // survive it.
        world().destroy(bottle);
        frames(1);
    }
}

TEST_F(Bottle, HitsAndTheBurstSoundOnlyWithTheSoundSwitchOn) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        // The switch is kept as text in the preferences, and it is set before the bottle is
        // placed.
        Prefs::setString("IsPlayingSound", soundOn ? "true" : "false");
        GameObject* bottle = place(TargetPrefabs::kBottle, {0, 0, 6});
        auto* target = bottle->getComponent<AIbottlescript>();
        // Two hits give one of each sound: the first only strikes the bottle, the second breaks
        // it.
        target->Maximumshots = 2;
        auto* source = bottle->getComponent<AudioSource>();
        EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
        EXPECT_FLOAT_EQ(source->maxDistance(), 15.0f);
        bulletThrough(part(bottle, "Body"));
        EXPECT_EQ(source->isPlaying(), soundOn);
        if (soundOn) {
            EXPECT_EQ(source->clip().name(), "BottleHit");
        }
        frames(30);
        bulletThrough(part(bottle, "Body"));
        EXPECT_EQ(source->isPlaying(), soundOn);
        if (soundOn) {
            // The clip name tells the two sounds apart, since a playing source alone could still
            // be the hit sound.
            EXPECT_EQ(source->clip().name(), "BottleBreak");
        }
        // The switch must silence only the sound; the burst itself has to happen in both passes.
        EXPECT_FALSE(piece(bottle, 0)->isKinematic()) << "bursts either way";
        world().destroy(bottle);
        frames(1);
    }
}

} // namespace
