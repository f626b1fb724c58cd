/*
 * Runs the moving parts of the targets at a fixed 0.02 s step and compares their positions, angles
 * and order of points with values worked out by hand. It covers path followers, axis sliders
 * driven by tweens, waypoint and timed movers, rotators, pendulums, flip-up boards and an upright
 * lock. Tests set a component's fields inside a construction scope, or right after it but before
 * the first frame, and then step the program and sample it. The hit camera flag is static, so the
 * tests that raise it lower it again themselves. The last test runs many movers together and
 * counts their memory allocations.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/targets/BoxMover.h"
#include "game/targets/Dummy.h"
#include "game/targets/MoveTarget.h"
#include "game/targets/MoveobjectPath.h"
#include "game/targets/Pendulumscript.h"
#include "game/targets/Randomvisible.h"
#include "game/targets/Restrictrotation.h"
#include "game/targets/RotateObject.h"
#include "game/targets/Rotateobj.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "support/AllocationCounter.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

constexpr float kStep = 0.02f; // one physics step a frame

// Gives every test its own program. Objects stay in the world until destroyed, so tests that loop
// over cases remove each mover before making the next.
class Movers : public ::testing::Test {
protected:
    test::TestProgram program;
    World& world() { return program.world(); }
    void frames(int n) { program->runFrames(n, kStep); }
    void seconds(float s) { program->runFor(s, kStep); }
    // Makes one object per position and returns references in the same order, so an index in a
    // mover's list matches the index here. Destroying a mover leaves its points in the world.
    std::vector<Ref<Transform>> points(std::initializer_list<Vec3> at) {
        std::vector<Ref<Transform>> out;
        int i = 0;
        for (Vec3 p : at) {
            GameObject* go = world().create("P" + std::to_string(i++));
            go->transform()->setPosition(p);
            out.emplace_back(go->transform());
        }
        return out;
    }
    // Points 1 unit apart along x, walked at 5 units/s: 0.1 a step.
    Moveobject* path(bool reverse, bool loop, bool teleport) {
        // The scope closes on return. Callers may still change fields afterwards, as long as they
        // do so before the first frame, when the mover takes its start point.
        World::ConstructionScope scope(world());
        auto* m = world().create("Mover")->addComponent<Moveobject>();
        m->points = points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
        m->Speed = 5;
        m->Isreverse = reverse;
        m->Isloop = loop;
        m->Isteleportype = teleport;
        return m;
    }
};

struct PathCase {
    const char* name;
    bool reverse, loop, teleport;
    std::vector<int> heading; // points headed for, in order, from the first change on
    float longestJump;        // most distance covered in one step
};

TEST_F(Movers, PathFollowerVisitsItsPointsInTheOrderItsModeGives) {
    // Back and forth turns round at either end, a loop goes from point 2 to point 0, and a single
    // run stops at 2. With teleport the return is one jump from just short of x = 2 to x = 0,
    // hence the longest step of about 1.95 where walking gives 0.1.
    const PathCase cases[] = {
        {"back and forth", true, true, false, {1, 2, 1, 0, 1, 2, 1}, 0.1f},
        {"loop", false, true, false, {1, 2, 0, 1, 2, 0}, 0.1f},
        {"loop by teleport", false, true, true, {1, 2, 0, 1, 2, 0}, 1.95f},
        {"once", false, false, false, {1, 2}, 0.1f},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        Moveobject* m = path(c.reverse, c.loop, c.teleport);
        std::vector<int> seen;
        int last = 0; // it starts on point 0
        float longest = 0;
        Vec3 before = m->transform()->position();
        for (int i = 0; i < 300; ++i) {
            frames(1);
            const Vec3 now = m->transform()->position();
            longest = std::max(longest, Vec3::distance(now, before));
            before = now;
            // Stores the new heading in `last` and in the list at once, so each change is noted a
            // single time. As `last` starts at 0, the first entry is the first point walked to.
            if (m->headingFor() != last) seen.push_back(last = m->headingFor());
        }
        // 300 steps cover far more than the expected headings, so the rest is cut off. A record
        // that is too short stays short and fails the comparison.
        seen.resize(std::min(seen.size(), c.heading.size()));
        EXPECT_EQ(seen, c.heading);
        EXPECT_NEAR(longest, c.longestJump, 0.06f);
        if (!c.loop) {
            // A point already counts as reached from 0.1 away, but the end of a single run must
            // still be the point itself.
            EXPECT_NEAR(m->transform()->position().x, 2.0f, 1e-4f) << "stays on the last point";
        }
        world().destroy(m->gameObject());
        frames(1);
    }
}

TEST_F(Movers, PathFollowerCoversSpeedTimesStepTimePerPhysicsStep) {
    // 4 units/s: 0.08 a step; a point counts as reached closer than 0.1, so it turns at
    // x = 0.96 toward point 2 and at 1.92 back toward point 1
    const std::pair<int, float> table[] = {{1, 0.08f},  {5, 0.4f},   {12, 0.96f}, {13, 1.04f},
                                           {24, 1.92f}, {25, 1.84f}, {30, 1.44f}};
    for (auto [n, expected] : table) {
        // A new mover for each row, so n counts from its own start. After 11 steps x = 0.88 is
        // still 0.12 from point 1, after 12 steps 0.96 is close enough, and step 13 goes on to
        // 1.04. On the way back, steps 25 to 30 take 6 * 0.08 from 1.92, which gives 1.44.
        Moveobject* fresh = path(true, true, false);
        fresh->Speed = 4;
        frames(n); // the first frame starts it on point 0, then steps
        EXPECT_NEAR(fresh->transform()->position().x, expected, 1e-3f) << n << " steps";
        world().destroy(fresh->gameObject());
    }
}

TEST_F(Movers, StartPointFollowsTheSelectionAndAnOutOfRangeCustomIndexTakesTheLast) {
    struct Case {
        Moveobject::Pointselection how;
        int index;
        int expected;
    };
    for (Case c :
         {Case{Moveobject::Pointselection::Default, 2, 0}, Case{Moveobject::Pointselection::Custom, 1, 1},
          Case{Moveobject::Pointselection::Custom, 7, 2}, Case{Moveobject::Pointselection::Custom, -3, 0}}) {
        Moveobject* m = path(false, true, false);
        m->Currentpoint = c.how;
        m->Indexvalue = c.index;
        // With no speed the mover stays on its start point after the first frame, and as the
        // points are 1 apart its x is the index.
        m->Speed = 0;
        frames(1);
        EXPECT_NEAR(m->transform()->position().x, static_cast<float>(c.expected), 1e-5f);
        world().destroy(m->gameObject());
    }
}

TEST_F(Movers, RandomStartAndSpeedRepeatForTheSameSeed) {
    auto run = [&](std::uint64_t seed) {
        // Seeding right before the mover is made means its draws for point and speed are the first
        // taken from that seed.
        Random::seed(seed);
        Moveobject* m = path(false, true, false);
        m->Currentpoint = Moveobject::Pointselection::Random;
        m->Currentobjspeedstats = Moveobject::Speedstats::Random;
        frames(1); // placed on its point, then one step of at most 0.1 toward the next
        const float x = m->transform()->position().x;
        // The single step is at most 0.1, so rounding gives back the start point: 1.1 becomes 1,
        // and 1.9, one step from point 2 toward 0, becomes 2.
        const int start = static_cast<int>(std::lround(x));
        EXPECT_LE(std::abs(x - static_cast<float>(start)), 0.1f + 1e-4f);
        // The random speed is 0.75 to 1 times the speed set by `path`, so 3.75 to 5.
        EXPECT_GE(m->Speed, 5 * 0.75f);
        EXPECT_LE(m->Speed, 5.0f);
        const std::pair<int, float> drawn{start, m->Speed};
        world().destroy(m->gameObject());
        frames(1);
        return drawn;
    };
    EXPECT_EQ(run(7), run(7));
    std::vector<int> starts;
    // The seeds are fixed, so whether all three points turn up does not vary from one run to the
    // next.
    for (std::uint64_t s = 1; s <= 30; ++s) starts.push_back(run(s).first);
    for (int i = 0; i < 3; ++i) EXPECT_NE(std::count(starts.begin(), starts.end(), i), 0) << "point " << i;
}

TEST_F(Movers, PathFollowerStandsStillWhileTheHitCameraShowsAndGoesOnAfter) {
    Moveobject* m = path(true, true, false);
    // Six steps of 0.1 bring it to x = 0.6, well away from a point, so the single step after the
    // pause is a plain 0.1 with no turn in it.
    frames(6);
    const Vec3 held = m->transform()->position();
    playercontroller::Showinghitcamera = true;
    frames(20);
    EXPECT_EQ(m->transform()->position(), held);
    playercontroller::Showinghitcamera = false;
    frames(1);
    EXPECT_NEAR(m->transform()->position().x, held.x + 0.1f, 1e-4f);
}

TEST_F(Movers, PathFollowerWithoutPointsStaysPut) {
    World::ConstructionScope* scope = new World::ConstructionScope(world());
    auto* m = world().create("Lonely")->addComponent<Moveobject>();
    m->transform()->setPosition({3, 1, 2});
    // Closes the scope only after the position is set, so the mover starts with an empty list at
    // the place where it is expected to stay.
    delete scope;
    frames(20);
    EXPECT_EQ(m->transform()->position(), (Vec3{3, 1, 2}));
}

// -------------------------------------------------------------------- axis tween mover

class AxisMover : public Movers {
protected:
    // A slider under a carrier at x = 10, with stops at 0, 2 and 4 and legs of 1 s. Destroying the
    // carrier removes the slider as well.
    MoveTarget* mover(MoveTarget::moveAxis axis, bool passOver) {
        World::ConstructionScope scope(world());
        GameObject* carrier = world().create("Carrier");
        carrier->transform()->setPosition({10, 0, 0}); // the legs are local
        auto* m = world().create("Slider", carrier->transform())->addComponent<MoveTarget>();
        m->axis = axis;
        m->inititialPos = 0;
        m->middlePos = 2;
        m->finalPos = 4;
        m->timeToMove = 1;
        m->middleWaitDelay = 1.5f;
        m->passOver = passOver;
        return m;
    }
    // Reads the local coordinate on the slider's own axis, so the carrier's offset of 10 does not
    // enter into it.
    float along(const MoveTarget* m) const {
        const Vec3 p = m->transform()->localPosition();
        return m->axis == MoveTarget::moveAxis::X ? p.x : (m->axis == MoveTarget::moveAxis::Y ? p.y : p.z);
    }
};

TEST_F(AxisMover, PassOverReachesTheMiddleWaitsGoesOnJumpsBackAndRests) {
    MoveTarget* m = mover(MoveTarget::moveAxis::X, true);
    // 0-1 s to the start, 1-2 s to the middle, wait 1.5 s, 3.5-4.5 s to the end, jump, 2 s rest,
    // 6.5-7.5 s to the start (already there), 7.5-8.5 s to the middle again
    struct At {
        float t, x;
    };
    // Samples fall inside legs and waits: at 1.5 s it is halfway from 0 to 2, at 4.0 s halfway
    // from 2 to 4, and at 4.7 s it has just jumped back. By 8.1 s the frames lost between legs
    // have added up, which is why 1 is expected and not the 1.2 of the bare timetable.
    const At timeline[] = {{1.5f, 1}, {2.2f, 2}, {3.4f, 2}, {4.0f, 3}, {4.7f, 0}, {6.4f, 0}, {8.1f, 1}};
    float now = 0;
    for (At a : timeline) {
        seconds(a.t - now);
        now = a.t;
        // each leg starts on the frame after the last one ends: a frame late per leg
        EXPECT_NEAR(along(m), a.x, 0.15f) << "at " << a.t << " s";
    }
    EXPECT_NEAR(m->transform()->position().x, 10 + along(m), 1e-4f) << "it stays on its carrier's path";
}

TEST_F(AxisMover, WithoutPassOverItGoesBackAndForthBetweenStartAndEnd) {
    for (auto axis : {MoveTarget::moveAxis::X, MoveTarget::moveAxis::Y, MoveTarget::moveAxis::Z}) {
        MoveTarget* m = mover(axis, false);
        // Asking for a pass-over on y must change nothing: all three axes share the same expected
        // values.
        m->passOver = axis == MoveTarget::moveAxis::Y; // a pass-over only works on x
        const float at[] = {1.5f, 2.0f, 2.5f, 3.0f, 3.5f};
        // The first second goes to the start, then each leg covers 4 units in 1 s: 0 to 4 until 2
        // s, back to 0 until 3 s, and out again, passing 2 at each half second.
        const float expected[] = {2, 4, 2, 0, 2};
        float now = 0;
        for (int i = 0; i < 5; ++i) {
            seconds(at[i] - now);
            now = at[i];
            // 4 units a second and a frame late per leg
            EXPECT_NEAR(along(m), expected[i], 0.3f) << static_cast<int>(axis) << " at " << at[i];
        }
        world().destroy(m->transform()->parent()->gameObject());
        frames(1);
    }
}

TEST_F(AxisMover, TweensPauseWhileTheHitCameraShowsAndResumeWhereTheyWere) {
    MoveTarget* m = mover(MoveTarget::moveAxis::X, false);
    // About halfway out, so there is room to go on: after the pause 0.25 s at 4 units/s adds 1
    // unit, to about 3, and the leg does not end within the check.
    seconds(1.5f);
    const float held = along(m);
    playercontroller::Showinghitcamera = true;
    seconds(1);
    // One frame at 4 units/s is 0.08 units, just inside the tolerance.
    EXPECT_NEAR(along(m), held, 0.1f) << "one frame's move at most before the pause";
    playercontroller::Showinghitcamera = false;
    seconds(0.25f);
    EXPECT_NEAR(along(m), held + 1, 0.15f);
}

TEST_F(AxisMover, ALegOfNoTimeStillLetsFramesEnd) {
    MoveTarget* m = mover(MoveTarget::moveAxis::X, false);
    // A leg that ends at once starts the next one. If that happened within the same frame it would
    // never stop, so merely getting past the next line is part of the test.
    m->timeToMove = 0;
    seconds(1);
    // Finished legs must not pile up; just one tween may be running however many have ended.
    EXPECT_EQ(Tween::count(m->gameObject()), 1);
    const float x = along(m);
    EXPECT_TRUE(x >= -0.01f && x <= 4.01f);
}

TEST_F(AxisMover, ADestroyedMoverLeavesNoTweenOrCallBehind) {
    MoveTarget* m = mover(MoveTarget::moveAxis::X, true);
    seconds(4.6f); // just jumped back: "MoveToInitPos" is pending
    ASSERT_TRUE(m->isInvoking("MoveToInitPos"));
    world().destroy(m->transform()->parent()->gameObject());
    // Longer than the 2 s rest, so the pending call would have come due by now if it had survived
    // its object.
    seconds(3);
    EXPECT_EQ(Tween::countAll(), 0);
}

// -------------------------------------------------------------------- waypoints, timed path

TEST_F(Movers, WaypointMoverWalksItsRingLegByLeg) {
    BoxMover* mover = nullptr;
    std::vector<GameObject*> boxes;
    {
        World::ConstructionScope scope(world());
        for (int i = 0; i < 3; ++i) {
            GameObject* w = world().create("W" + std::to_string(i));
            // Gives the waypoints (0, 0), (3, 0) and (0, 3) in x and z. The walker starts 3 units
            // before the first one.
            const float x = i == 1 ? 3.0f : 0.0f, z = i == 2 ? 3.0f : 0.0f;
            w->transform()->setPosition({x, 0, z});
            // The walker notices a waypoint by entering its trigger. It carries a kinematic body
            // for this, since a trigger needs a rigidbody on one of the two sides to report
            // anything.
            w->addComponent<BoxCollider>()->setTrigger(true);
            boxes.push_back(w);
        }
        GameObject* walker = world().create("Walker");
        walker->transform()->setPosition({0, 0, -3});
        walker->addComponent<Rigidbody>()->setKinematic(true);
        walker->addComponent<BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
        mover = walker->addComponent<BoxMover>();
        mover->target = walker;
        mover->time = 1;
        for (GameObject* b : boxes) mover->box.emplace_back(b);
    }
    std::vector<int> next;
    for (int i = 0; i < 300; ++i) {
        // Headings are noted only while a trigger has been met, so the value held before the first
        // waypoint does not get in. Reaching waypoint 0 then gives 1 as the first entry.
        frames(1);
        if (mover->isTriggered && (next.empty() || next.back() != mover->nextWaypoint()))
            next.push_back(mover->nextWaypoint());
    }
    ASSERT_GE(next.size(), 4u);
    EXPECT_EQ((std::vector<int>{next.begin(), next.begin() + 4}), (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(Movers, TimedPathSharesItsTimeBetweenSegmentsAndStopsAtTheLast) {
    Dummy* d = nullptr;
    {
        World::ConstructionScope scope(world());
        d = world().create("Timed")->addComponent<Dummy>();
        d->targetpos = points({{4, 0, 0}, {4, 0, 4}});
        // Two segments share the 2 s, so each one has 1 s for its 4 units.
        d->Fulltimervalue = 2;
    }
    struct At {
        float t;
        Vec3 p;
    };
    // a segment hands over 1 unit short of its point (at 0.76 s), the next starts from the point
    const At timeline[] = {{0.5f, {2, 0, 0}},
                           {1.0f, {4, 0, 0.96f}},
                           {1.5f, {4, 0, 2.96f}},
                           {2.0f, {4, 0, 4}},
                           {4.0f, {4, 0, 4}}};
    float now = 0;
    for (At a : timeline) {
        seconds(a.t - now);
        now = a.t;
        EXPECT_LT(Vec3::distance(d->transform()->position(), a.p), 0.15f) << "at " << a.t << " s";
    }
}

TEST_F(Movers, TimedPathOfNoTimeJumpsAlongWithoutDividingByZero) {
    Dummy* d = nullptr;
    {
        World::ConstructionScope scope(world());
        d = world().create("Instant")->addComponent<Dummy>();
        d->targetpos = points({{0.5f, 0, 0}, {1, 0, 0}});
    }
    frames(5);
    const Vec3 p = d->transform()->position();
    // A zero time used as a divisor would give an infinite or undefined position, which this tells
    // apart from one that is merely wrong.
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
}

// -------------------------------------------------------------------- rotators and swingers

TEST_F(Movers, SpinnersTurnByStepOrBySecondAndAHitRotatorStays) {
    Rotateobj* perStep = nullptr;
    RotateObject* perSecond = nullptr;
    RotateObject* hit = nullptr;
    {
        World::ConstructionScope scope(world());
        perStep = world().create("Fan")->addComponent<Rotateobj>();
        perStep->YSpeedvalue = 2;
        perSecond = world().create("Wheel")->addComponent<RotateObject>();
        perSecond->speed = 45;
        perSecond->axis = RotateObject::rotateAxis::Z;
        hit = world().create("Stopped")->addComponent<RotateObject>();
        hit->speed = 45;
        hit->isHit = true;
    }
    // This frame comes on top of the 50 that follow, so the rotator that turns by step makes 51 *
    // 2 = 102 degrees. The one that turns by time makes 45 * 1.02 = 45.9, inside its tolerance of
    // 1.5.
    frames(1);
    seconds(1); // 50 steps, 1 s
    EXPECT_NEAR(Quat::angle(perStep->transform()->rotation(), Quat::euler(0, 102, 0)), 0, 0.5f)
        << "51 steps of 2 degrees";
    EXPECT_NEAR(Quat::angle(perSecond->transform()->rotation(), Quat::euler(0, 0, 45)), 0, 1.5f);
    EXPECT_NEAR(Quat::angle(hit->transform()->rotation(), Quat::identity()), 0, 1e-3f);
}

TEST_F(Movers, SwingingRotatorStaysBetweenItsAnglesAndReachesBoth) {
    RotateObject* r = nullptr;
    {
        World::ConstructionScope scope(world());
        r = world().create("Swing")->addComponent<RotateObject>();
        r->isRotateTween = true;
        r->axis = RotateObject::rotateAxis::X;
        r->fromVal = -30;
        r->ToVal = 30;
        r->speed = 0.5f;
    }
    float lo = 0, hi = 0;
    for (int i = 0; i < 300; ++i) {
        frames(1);
        // Euler angles may be reported from 0 to 360; the difference from 0 brings 330 back to
        // -30, so both ends of the swing can be compared directly.
        const float x = math::deltaAngle(0, r->transform()->eulerAngles().x);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_NEAR(lo, -30, 1);
    EXPECT_NEAR(hi, 30, 1);
}

TEST_F(Movers, PendulumStaysWithinItsAngleAndSwingsToBothSides) {
    struct Case {
        float maxAngle, speed;
    };
    for (Case c : {Case{0.1f, 1}, Case{0.3f, 2}, Case{0.05f, 0.5f}}) {
        Pendulumscript* p = nullptr;
        {
            World::ConstructionScope scope(world());
            p = world().create("Pendulum")->addComponent<Pendulumscript>();
            // The limit applies to the z part of the local quaternion, not to degrees. As that
            // part is the sine of half the angle, 0.1 stands for a swing of about 11.5 degrees.
            p->Maxangle = c.maxAngle;
            p->Speed = c.speed;
        }
        float lo = 0, hi = 0;
        for (int i = 0; i < 1500; ++i) { // 30 s
            frames(1);
            lo = std::min(lo, p->transform()->localRotation().z);
            hi = std::max(hi, p->transform()->localRotation().z);
        }
        EXPECT_LE(hi, c.maxAngle + 1e-3f) << c.maxAngle;
        EXPECT_GE(lo, -c.maxAngle - 1e-3f) << c.maxAngle;
        // Staying inside the limit would also be true of a pendulum that hangs still, so it must
        // reach at least 70% of the limit on both sides.
        EXPECT_GT(hi, c.maxAngle * 0.7f) << c.maxAngle;
        EXPECT_LT(lo, -c.maxAngle * 0.7f) << c.maxAngle;
        world().destroy(p->gameObject());
        frames(1);
    }
}

TEST_F(Movers, FlipUpBoardStandsForItsShowTimeAndLiesForItsHideTime) {
    for (std::uint64_t seed : {3u, 11u}) {
        Random::seed(seed);
        Randomvisible* board = nullptr;
        {
            World::ConstructionScope scope(world());
            board = world().create("Flip")->addComponent<Randomvisible>();
        }
        frames(1);
        // The times are drawn once the board has started, so they are read after its first frame
        // and the run is measured against them.
        const float show = board->showSeconds(), hide = board->hideSeconds();
        EXPECT_TRUE(show >= 1 && show <= 2) << show;
        EXPECT_TRUE(hide >= 2 && hide <= 3) << hide;
        // Starts at one step because the frame above has already run. A time of -1 means the event
        // has not been seen yet.
        float t = kStep, hiddenAt = -1, shownAgainAt = -1;
        // The longest show and hide together take 2 + 3 = 5 s, so 6 s is enough for one full
        // round, and a board that gets stuck still ends the loop.
        while (t < 6 && shownAgainAt < 0) {
            frames(1);
            t += kStep;
            if (hiddenAt < 0 && board->Hide) hiddenAt = t;
            if (hiddenAt > 0 && board->Show) shownAgainAt = t;
            // Gives the board 1.5 s to fall. It hides for at least 2 s, so every frame in the
            // remaining half second or more must find it flat.
            if (hiddenAt > 0 && shownAgainAt < 0 && t > hiddenAt + 1.5f) {
                EXPECT_GT(board->transform()->localEulerAngles().x, 80) << "lying flat";
            }
        }
        EXPECT_NEAR(hiddenAt, show, 2 * kStep);
        EXPECT_NEAR(shownAgainAt - hiddenAt, hide, 2 * kStep);
        world().destroy(board->gameObject());
        frames(1);
    }
}

TEST_F(Movers, UprightLockKeepsTheObjectLevelUnderATurningParent) {
    Restrictrotation* lock = nullptr;
    {
        World::ConstructionScope scope(world());
        GameObject* arm = world().create("Arm");
        // 3 degrees a step for 30 frames turns the arm by about 90 degrees. The check on the
        // parent makes sure that it really turned and that the lock had something to undo.
        arm->addComponent<Rotateobj>()->Zspeedvalue = 3;
        lock = world().create("Seat", arm->transform())->addComponent<Restrictrotation>();
    }
    frames(30);
    // The world rotation is compared, not the local one: to stay level, the seat has to turn
    // against its parent.
    EXPECT_NEAR(Quat::angle(lock->transform()->rotation(), Quat::identity()), 0, 1e-3f);
    EXPECT_GT(Quat::angle(lock->transform()->parent()->rotation(), Quat::identity()), 45);
}

TEST_F(Movers, RunningMoversAllocateNothingPerFrame) {
    {
        World::ConstructionScope scope(world());
        auto* path = world().create("Path")->addComponent<Moveobject>();
        path->points = points({{0, 0, 0}, {3, 0, 0}});
        path->Isreverse = true;
        path->Checkrotation = true;
        path->Speed = 2;
        auto* slide = world().create("Slide")->addComponent<MoveTarget>();
        // A leg of 20 s outlasts the 4 s of warming up and the 5 s measured, so no new tween is
        // started while allocations are counted.
        slide->timeToMove = 20;
        auto* pendulum = world().create("Pendulum")->addComponent<Pendulumscript>();
        pendulum->Maxangle = 0.2f;
        world().create("Fan")->addComponent<Rotateobj>()->XSpeedvalue = 1;
        world().create("Wheel")->addComponent<RotateObject>()->speed = 30;
        world().create("Flip")->addComponent<Randomvisible>();
        world().create("Timed")->addComponent<Dummy>()->targetpos = points({{0, 0, 5}, {0, 0, 9}});
    }
    seconds(4); // warm: the pendulum has started, every list has its size
    // The 5 s take in more than straight movement: the path is 3 units long at 2 units/s, so its
    // follower turns round about every 1.5 s, and the turns must not allocate either.
    const long made = test::AllocationCounter::during([&] { seconds(5); });
    EXPECT_EQ(made, 0);
}

} // namespace
