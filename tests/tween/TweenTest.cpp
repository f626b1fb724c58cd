/*
 * Exercises the tween calls through their visible results: transforms, tints, callback counts and
 * log lines. Each test starts tweens from lists of key and value pairs, advances the program by a
 * set time and compares the state before, during and after the end. End values are mostly compared
 * exactly, since a tween must land on its end and not merely near it. Callbacks are found by
 * method name, so most objects carry a TweenProbe that records what reaches it. Checkpoints sit a
 * few frames to either side of a deadline, which keeps them clear of frame rounding.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/World.h"
#include "support/TestProgram.h"
#include "tween/TweenProbe.h"

using namespace mk;
using mk::test::Swatch;
using mk::test::TweenProbe;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Gives each test its own program. Objects from made() carry a probe, which probe() dereferences
// without a check, so it must not be used on objects created directly in the world.
struct Tweening : ::testing::Test {
    test::TestProgram program;
    GameObject* made(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = program.world().create(name, parent);
        go->addComponent<TweenProbe>();
        return go;
    }
    static TweenProbe& probe(GameObject* go) { return *go->getComponent<TweenProbe>(); }
    void run(float seconds, float dt = kFrame) { program->runFor(seconds, dt); }
};

float distance(Vec3 a, Vec3 b) {
    return Vec3::distance(a, b);
}

// ---------------------------------------------------------------- ends and callbacks

TEST_F(Tweening, EveryEaseLandsExactlyOnTheEndAndCompletesOnce) {
    // Relies on the eases being numbered from 0 to kCount - 1 without gaps, so that each index
    // casts to a valid one.
    for (int i = 0; i < easing::kCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(easing::nameOf(ease)));
        GameObject* go = made("mover");
        // 1.1 to 3.7 is a pair where start + (end - start) * 1 misses the end by a bit
        go->transform()->setLocalPosition({1.1f, 5, 0});
        Tween::moveTo(go, {{"x", 3.7f}, {"time", 0.5f}, {"easetype", ease}, {"oncomplete", "Done"}});
        run(0.45f);
        EXPECT_EQ(probe(go).done, 0);
        // Now 0.65 s in, past the 0.5 s duration, so even eases that overshoot must have settled
        // exactly.
        run(0.2f);
        EXPECT_EQ(go->transform()->localPosition().x, 3.7f);
        EXPECT_EQ(go->transform()->localPosition().y, 5.0f);
        EXPECT_EQ(probe(go).done, 1);
        // More time after the end shows that completion is not repeated.
        run(0.5f);
        EXPECT_EQ(probe(go).done, 1);
        EXPECT_EQ(Tween::count(go), 0);
        EXPECT_EQ(go->getComponent<Tween>(), nullptr) << "a finished tween removes itself";
        program.world().destroy(go);
    }
}

TEST_F(Tweening, DelayHoldsTheStartAndTheStartCallback) {
    GameObject* go = made("star");
    Tween::scaleTo(go, {{"x", 3.0f},
                        {"time", 1.0f},
                        {"delay", 0.5f},
                        {"easetype", Ease::linear},
                        {"onstart", "Started"},
                        {"oncomplete", "Done"}});
    // The delay ends at 0.5 s and the tween at 1.5 s. The checkpoints fall at 0.45, 0.55, 1.4 and
    // 1.55 s, just before and after each of the two moments.
    run(0.45f);
    EXPECT_EQ(go->transform()->localScale().x, 1.0f);
    EXPECT_EQ(probe(go).started, 0);
    EXPECT_EQ(Tween::count(go), 1) << "a waiting tween counts as running";
    run(0.1f);
    EXPECT_EQ(probe(go).started, 1);
    EXPECT_GT(go->transform()->localScale().x, 1.0f);
    // About 0.05 s into a linear second from 1 to 3 gives roughly 1.1; a tween that had counted
    // the delay as progress would already be near 2.
    EXPECT_LT(go->transform()->localScale().x, 1.3f);
    run(0.85f);
    EXPECT_EQ(probe(go).done, 0);
    run(0.15f);
    EXPECT_EQ(probe(go).done, 1);
    EXPECT_EQ(probe(go).started, 1);
    EXPECT_EQ(go->transform()->localScale(), Vec3(3, 1, 1));
}

TEST_F(Tweening, ScaleFromJumpsNowHoldsThroughTheDelayAndReturnsToTheOwnScale) {
    GameObject* go = made("button");
    go->transform()->setLocalScale({0.5f, 0.7f, 0.9f});
    // The given values are the start and the object's present scale is the end. Only x and y are
    // named, so z keeps its 0.9 throughout.
    Tween::scaleFrom(go, {{"x", 0},
                          {"y", 0},
                          {"time", 0.5f},
                          {"delay", 1.0f},
                          {"islocal", true},
                          {"easetype", Ease::easeInOutCubic}});
    EXPECT_EQ(go->transform()->localScale(), Vec3(0, 0, 0.9f)) << "hidden at once, not after the delay";
    run(0.9f);
    EXPECT_EQ(go->transform()->localScale(), Vec3(0, 0, 0.9f));
    // At 1.2 s the tween is 0.2 s past its delay, so the scale has begun to grow; it ends at 1.5
    // s.
    run(0.3f);
    EXPECT_GT(go->transform()->localScale().x, 0.0f);
    run(0.4f);
    EXPECT_EQ(go->transform()->localScale(), Vec3(0.5f, 0.7f, 0.9f));
}

TEST_F(Tweening, ScaleFromOvershootingEaseStillSettlesOnTheOwnScale) {
    GameObject* go = made("pop");
    go->transform()->setLocalScale({0.55f, 0.55f, 1});
    Tween::scaleFrom(go, {{"x", 5.1f}, {"y", 5.1f}, {"time", 0.2f}, {"easetype", Ease::spring}});
    EXPECT_EQ(go->transform()->localScale(), Vec3(5.1f, 5.1f, 1));
    float lowest = 5;
    for (int i = 0; i < 20; ++i) {
        // Twenty frames of 0.01 s cover the whole 0.2 s, and sampling each one catches the brief
        // swing below the end value.
        program->frame(0.01f);
        lowest = std::fmin(lowest, go->transform()->localScale().x);
    }
    EXPECT_LT(lowest, 0.55f) << "spring swings past the end";
    run(0.1f);
    EXPECT_EQ(go->transform()->localScale(), Vec3(0.55f, 0.55f, 1));
}

// ---------------------------------------------------------------- spaces and paths

TEST_F(Tweening, LocalMovesInTheParentsSpaceWorldMovesInTheWorlds) {
    GameObject* parent = program.world().create("page");
    parent->transform()->setLocalPosition({10, 0, 0});
    // With the parent at x 10 and scale 2, local 5 is world 10 + 2 * 5 = 20, while world 5 is
    // local (5 - 10) / 2 = -2.5. The two results differ widely, so mixing up the spaces cannot
    // pass.
    parent->transform()->setLocalScale({2, 2, 2});
    GameObject* local = made("local", parent->transform());
    GameObject* world = made("world", parent->transform());
    local->transform()->setLocalPosition({1, 1, 0});
    world->transform()->setLocalPosition({1, 1, 0});

    Tween::moveTo(local, {{"x", 5}, {"time", 0.5f}, {"islocal", true}});
    Tween::moveTo(world, {{"x", 5}, {"time", 0.5f}});
    run(0.6f);

    EXPECT_EQ(local->transform()->localPosition(), Vec3(5, 1, 0));
    EXPECT_NEAR(local->transform()->position().x, 20.0f, 1e-4f);
    EXPECT_NEAR(world->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(world->transform()->localPosition().x, -2.5f, 1e-4f);
    EXPECT_NEAR(world->transform()->position().y, 2.0f, 1e-4f) << "untouched axes stay";
}

TEST_F(Tweening, MoveFromStartsAwayAndComesBackHome) {
    GameObject* popup = made("popup");
    popup->transform()->setLocalPosition({1, 1, 1});
    // The ease is given as text here, which must work like the enum value. The 1000 applies at
    // once, and home is the position held before the call.
    Tween::moveFrom(popup, {{"y", 1000}, {"time", 0.4f}, {"islocal", true}, {"easetype", "spring"}});
    EXPECT_EQ(popup->transform()->localPosition(), Vec3(1, 1000, 1));
    run(0.5f);
    EXPECT_EQ(popup->transform()->localPosition(), Vec3(1, 1, 1));
}

TEST_F(Tweening, PathPassesEveryPointAndEndsOnTheLast) {
    GameObject* coin = made("coin");
    const Vec3 start{0, 0, -1};
    const Vec3 middle{0.5f, -1.5f, -1};
    const Vec3 end{4, 3, -1};
    Tween::moveTo(coin, {{"path", std::vector<Vec3>{start, middle, end}},
                         {"time", 1.0f},
                         {"easetype", Ease::linear},
                         {"oncomplete", "Done"}});
    float nearestMiddle = 100;
    float lowest = 100;
    program->frame(0.005f);
    EXPECT_LT(distance(coin->transform()->position(), start), 0.1f);
    // 220 frames of 0.005 s make 1.1 s, enough for the whole path. The straight legs add up to
    // about 7.3 units, so a frame covers some 0.04 units and a sample must fall well within 0.05
    // of the middle point.
    for (int i = 0; i < 220; ++i) {
        program->frame(0.005f);
        nearestMiddle = std::fmin(nearestMiddle, distance(coin->transform()->position(), middle));
        lowest = std::fmin(lowest, coin->transform()->position().y);
    }
    EXPECT_LT(nearestMiddle, 0.05f);
    EXPECT_LT(lowest, -1.4f) << "the coin dips before it rises";
    // Exact, unlike the middle point, which is only passed between frames.
    EXPECT_EQ(coin->transform()->position(), end);
    EXPECT_EQ(probe(coin).done, 1);
}

TEST_F(Tweening, PathSpeedIsEvenAlongTheCurve) {
    GameObject* go = made("walker");
    // a short leg then a long one: time by segment would rush the long leg
    Tween::moveTo(go, {{"path", std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {10, 0, 0}}},
                       {"time", 1.0f},
                       {"easetype", Ease::linear}});
    // Half the time should mean half of the 10 units. Giving each segment equal time would leave
    // the walker near x = 1 here.
    run(0.5f, 0.01f);
    EXPECT_NEAR(go->transform()->position().x, 5.0f, 0.3f);
}

TEST_F(Tweening, RotateTakesTheShortWayAndKeysReadInAnyCase) {
    GameObject* swing = made("swing");
    swing->transform()->setLocalEulerAngles({0, 0, -20}); // reads back as 340
    // from -20 to 30 is a 50 degree swing, not 310 the other way
    Tween::rotateTo(swing, {{"Z", 30}, {"time", 1.0f}, {"islocal", true}, {"easetype", Ease::linear}});
    run(0.5f);
    // Folds the angle into a signed one, so that 340 reads as -20. Halfway through the short way
    // is -20 + 25 = 5; the long way round would be near -175.
    float mid = math::deltaAngle(0, swing->transform()->localEulerAngles().z);
    EXPECT_NEAR(mid, 5.0f, 1.5f);
    run(0.6f);
    EXPECT_NEAR(math::deltaAngle(0, swing->transform()->localEulerAngles().z), 30.0f, 1e-3f);
}

// ---------------------------------------------------------------- values and fades

TEST_F(Tweening, ValueCountsUpToTheEndThroughTheUpdateTarget) {
    GameObject* owner = made("label");
    GameObject* receiver = made("counter");
    Tween::valueTo(owner, {{"from", 0},
                           {"to", 750},
                           {"time", 1},
                           {"delay", 0.5f},
                           {"easetype", Ease::linear},
                           {"onupdate", "Count"},
                           {"onupdatetarget", receiver},
                           {"islocal", true}});
    run(0.45f);
    EXPECT_TRUE(probe(receiver).counts.empty());
    // Now 1.65 s in, past the 0.5 s delay and the 1 s count.
    run(1.2f);
    const auto& counts = probe(receiver).counts;
    ASSERT_GT(counts.size(), 30u);
    // 750 over about 60 frames is some 12 a frame, so whole numbers still rise at each step; a
    // repeat would mean an update sent twice or a stalled value.
    for (std::size_t i = 1; i < counts.size(); ++i) ASSERT_GT(counts[i], counts[i - 1]) << "step " << i;
    EXPECT_EQ(counts.back(), 750);
    EXPECT_TRUE(probe(owner).counts.empty()) << "updates go to the named target only";
}

TEST_F(Tweening, ValueTweensCarryVectorsAndColours) {
    GameObject* go = made("tinter");
    // The values are vectors, so the update method must take a Vec3; the last one delivered has to
    // be the exact end.
    Tween::valueTo(go,
                   {{"from", Vec3(0, 0, 0)}, {"to", Vec3(2, 4, 6)}, {"time", 0.2f}, {"onupdate", "Point"}});
    run(0.3f);
    ASSERT_FALSE(probe(go).points.empty());
    EXPECT_EQ(probe(go).points.back(), Vec3(2, 4, 6));
}

TEST_F(Tweening, FadeReachesTheAlphaOnEveryTintableUnlessChildrenAreLeftOut) {
    GameObject* panel = program.world().create("panel");
    GameObject* child = program.world().create("label", panel->transform());
    auto* own = panel->addComponent<Swatch>();
    auto* kid = child->addComponent<Swatch>();
    own->colour = Color(1, 0, 0, 1);
    // Starts at a different alpha from the parent, which shows that both reach the target alpha
    // itself and are not scaled by a common factor. The colour channels must stay as they are.
    kid->colour = Color(0, 1, 0, 0.8f);
    child->setActive(false); // hidden children fade along, so they match when shown

    Tween::fadeTo(panel, {{"alpha", 0.25f}, {"time", 0.5f}});
    run(0.6f);
    EXPECT_EQ(own->colour, Color(1, 0, 0, 0.25f));
    EXPECT_EQ(kid->colour, Color(0, 1, 0, 0.25f));

    // The child stays at the 0.25 left by the first fade, so the second must have touched the
    // panel alone.
    Tween::fadeTo(panel, {{"alpha", 1}, {"time", 0.5f}, {"includechildren", false}});
    run(0.6f);
    EXPECT_EQ(own->colour.a, 1.0f);
    EXPECT_EQ(kid->colour.a, 0.25f);
}

TEST_F(Tweening, FadeFromStartsAtTheAlphaAndReturnsToEachOwn) {
    GameObject* ad = program.world().create("ad");
    auto* img = ad->addComponent<Swatch>();
    img->colour = Color(0.2f, 0.4f, 0.6f, 0.9f);
    // The end is the swatch's own alpha of 0.9, not full opacity, and it must be read before the
    // start value of 0 overwrites it.
    Tween::fadeFrom(ad, {{"alpha", 0}, {"time", 1}, {"ignoretimescale", true}});
    EXPECT_EQ(img->colour.a, 0.0f);
    run(1.1f);
    EXPECT_EQ(img->colour, Color(0.2f, 0.4f, 0.6f, 0.9f));
}

// ---------------------------------------------------------------- time and control

TEST_F(Tweening, TimeScaleZeroFreezesScaledTweensOnly) {
    GameObject* scaled = made("scaled");
    GameObject* unscaled = made("unscaled");
    Tween::moveTo(scaled, {{"x", 1}, {"time", 0.5f}, {"oncomplete", "Done"}});
    Tween::moveTo(unscaled, {{"x", 1}, {"time", 0.5f}, {"ignoretimescale", true}, {"oncomplete", "Done"}});
    Time::setTimeScale(0);
    // Twice the tweens' duration: the unscaled one finishes while the scaled one has not moved at
    // all.
    run(1.0f);
    EXPECT_EQ(scaled->transform()->position().x, 0.0f);
    EXPECT_EQ(probe(scaled).done, 0);
    EXPECT_EQ(unscaled->transform()->position().x, 1.0f);
    EXPECT_EQ(probe(unscaled).done, 1);
    Time::setTimeScale(1);
    // The freeze used up none of the scaled tween's 0.5 s, so it needs its full duration from
    // here.
    run(0.6f);
    EXPECT_EQ(scaled->transform()->position().x, 1.0f);
    EXPECT_EQ(probe(scaled).done, 1);
}

TEST_F(Tweening, StopEndsEveryTweenOfTheObjectWhereItIs) {
    GameObject* go = made("gun");
    GameObject* other = made("other");
    Tween::moveTo(go, {{"x", 10}, {"time", 1}, {"easetype", Ease::linear}, {"oncomplete", "Done"}});
    Tween::scaleTo(go, {{"scale", 3.0f}, {"time", 1}, {"oncomplete", "Done"}});
    Tween::valueTo(go, {{"from", 0}, {"to", 1}, {"time", 1}, {"onupdate", "Step"}});
    Tween::moveTo(other, {{"x", 10}, {"time", 1}});
    run(0.3f);
    EXPECT_EQ(Tween::count(go), 3);
    Tween::stop(go);
    EXPECT_EQ(Tween::count(go), 0);
    // Recorded after the stop: the object keeps its part-way values, neither returning to the
    // start nor jumping to the end.
    Vec3 heldAt = go->transform()->position();
    Vec3 heldScale = go->transform()->localScale();
    std::size_t steps = probe(go).steps.size();
    run(1.0f);
    EXPECT_EQ(go->transform()->position(), heldAt);
    EXPECT_EQ(go->transform()->localScale(), heldScale);
    EXPECT_EQ(probe(go).steps.size(), steps);
    EXPECT_EQ(probe(go).done, 0) << "a stopped tween does not complete";
    // Has run for 1.3 s in total, so its 1 s move is over.
    EXPECT_EQ(other->transform()->position().x, 10.0f) << "other objects carry on";
}

TEST_F(Tweening, StopByNameLeavesTheOthers) {
    GameObject* go = made("box");
    Tween::moveTo(go, {{"x", 1}, {"time", 0.5f}, {"name", "slide"}});
    Tween::scaleTo(go, {{"y", 2}, {"time", 0.5f}, {"name", "grow"}});
    // Stopped before any frame has run, so x must still be exactly 0, while the tween named "grow"
    // goes on to its end.
    Tween::stop(go, "slide");
    run(0.6f);
    EXPECT_EQ(go->transform()->position().x, 0.0f);
    EXPECT_EQ(go->transform()->localScale().y, 2.0f);
}

TEST_F(Tweening, StopAllEndsTheTweensOfTheWholeScene) {
    GameObject* a = made("a");
    GameObject* b = made("b");
    Tween::moveTo(a, {{"x", 1}, {"time", 0.5f}});
    Tween::moveTo(b, {{"x", 1}, {"time", 0.5f}});
    // Counts across objects, unlike count(), which looks at one.
    EXPECT_EQ(Tween::countAll(), 2);
    Tween::stopAll();
    EXPECT_EQ(Tween::countAll(), 0);
    run(0.6f);
    EXPECT_EQ(a->transform()->position().x, 0.0f);
    EXPECT_EQ(b->transform()->position().x, 0.0f);
}

TEST_F(Tweening, DisablingTheTweenOrDeactivatingTheObjectPausesIt) {
    GameObject* go = made("target");
    // The returned pointer is used only while the tween is unfinished, as a finished one removes
    // itself.
    Tween* t = Tween::moveTo(go, {{"x", 1}, {"time", 1}, {"easetype", Ease::linear}, {"oncomplete", "Done"}});
    run(0.25f);
    t->setEnabled(false);
    float held = go->transform()->position().x;
    run(2.0f);
    EXPECT_EQ(go->transform()->position().x, held);
    // A disabled tween still counts, so a zero count means ended and not paused.
    EXPECT_EQ(Tween::count(go), 1);
    t->setEnabled(true);
    run(0.5f);
    go->setActive(false);
    held = go->transform()->position().x;
    EXPECT_LT(held, 1.0f);
    run(2.0f);
    EXPECT_EQ(go->transform()->position().x, held);
    go->setActive(true);
    // Running time adds up to 0.25 + 0.5 + 0.3 = 1.05 s, just past the 1 s duration. Neither 2 s
    // pause may count, or the tween would have ended before the object was reactivated.
    run(0.3f);
    EXPECT_EQ(go->transform()->position().x, 1.0f);
    EXPECT_EQ(probe(go).done, 1);
}

TEST_F(Tweening, PauseAllAndResumeAllReachEveryObjectWhilePauseOneReachesOne) {
    GameObject* a = made("a");
    GameObject* b = made("b");
    Tween::moveTo(a, {{"x", 1}, {"time", 1}, {"easetype", Ease::linear}});
    Tween::moveTo(b, {{"x", 1}, {"time", 1}, {"easetype", Ease::linear}});
    run(0.2f);
    Tween::pauseAll();
    float ax = a->transform()->position().x;
    float bx = b->transform()->position().x;
    run(1.0f);
    EXPECT_EQ(a->transform()->position().x, ax);
    EXPECT_EQ(b->transform()->position().x, bx);
    Tween::resumeAll();
    // Must follow resumeAll, which would otherwise release this object as well.
    Tween::pause(a);
    run(0.3f);
    EXPECT_EQ(a->transform()->position().x, ax);
    EXPECT_GT(b->transform()->position().x, bx);
    Tween::resume(a);
    // The first object has now run 0.2 + 1 s and the second 0.3 s more, so both moves are
    // complete.
    run(1.0f);
    EXPECT_EQ(a->transform()->position().x, 1.0f);
    EXPECT_EQ(b->transform()->position().x, 1.0f);
}

TEST_F(Tweening, ANewerTweenOfTheSameAxisTakesOverButOtherAxesShare) {
    GameObject* go = made("balloon");
    Tween::moveTo(go, {{"x", 10}, {"time", 1}, {"name", "first"}});
    Tween::moveTo(go, {{"y", 5}, {"time", 1}});
    run(0.2f);
    // Takes x over from the tween named "first" at 0.2 s, while the y tween keeps its own axis and
    // ends at 1 s. Had the old x tween lived on, it would have pulled x to 10 after the newer one
    // finished.
    Tween::moveTo(go, {{"x", -2}, {"time", 0.5f}});
    run(1.0f);
    EXPECT_EQ(go->transform()->position(), Vec3(-2, 5, 0));
    EXPECT_EQ(Tween::count(go), 0);
}

TEST_F(Tweening, CompletionCanChainTheNextLegOnTheSameObject) {
    // back and forth by completion callbacks, as the axis movers do
    GameObject* go = program.world().create("shuttle");
    // The component's start launches the first leg, and each completion launches the next, so
    // nothing here calls Next directly.
    auto* s = go->addComponent<test::Shuttle>();
    run(1.1f);
    EXPECT_EQ(s->legs, 5);
    // Finished legs have removed themselves, which leaves only the one under way.
    EXPECT_EQ(Tween::count(go), 1);
}

TEST_F(Tweening, PingPongRunsBackAndCompletesEveryLeg) {
    GameObject* go = made("bob");
    Tween::moveTo(go, {{"y", 1}, {"time", 0.5f}, {"looptype", "pingPong"}, {"oncomplete", "Done"}});
    // Thirty frames of 0.5 / 30 s are exactly one leg, so the position is read right at the
    // turning point; the next thirty bring it back to 0.
    program->runFrames(30, 0.5f / 30);
    EXPECT_NEAR(go->transform()->position().y, 1.0f, 1e-4f);
    program->runFrames(30, 0.5f / 30);
    EXPECT_NEAR(go->transform()->position().y, 0.0f, 1e-4f);
    EXPECT_EQ(probe(go).done, 2);
    // Unlike a single run, a looping tween stays on the object after completing a leg.
    EXPECT_EQ(Tween::count(go), 1);
}

TEST_F(Tweening, CopiesOfATweeningObjectTweenOnTheirOwn) {
    GameObject* original = made("coin");
    Tween::moveTo(original, {{"x", 4},
                             {"time", 1},
                             {"easetype", Ease::linear},
                             {"oncomplete", "Done"},
                             {"oncompletetarget", original}});
    run(0.5f);
    // Copied halfway, the tween brings its progress along: 0.5 s before and 0.6 s after the copy
    // exceed its 1 s.
    GameObject* copy = program.world().instantiate(*original);
    EXPECT_EQ(Tween::count(copy), 1);
    run(0.6f);
    EXPECT_EQ(copy->transform()->position().x, 4.0f);
    EXPECT_EQ(probe(copy).done, 1) << "the completion target inside the copy points at the copy";
    // If the copy's tween still called the original, the count here would be 2 and the copy's 0.
    EXPECT_EQ(probe(original).done, 1);
}

// ---------------------------------------------------------------- bad arguments

TEST_F(Tweening, UnknownKeysAndWrongTypesAreLoggedAndIgnored) {
    GameObject* go = made("sloppy");
    // Only x and the completion method are usable. Each other pair is dropped by itself with a log
    // line, and the tween still starts.
    Tween::moveTo(go, {{"x", 2},
                       {"speed", 5},
                       {"time", "fast"},
                       {"alpha", 0.5f},
                       {"easetype", "wobbly"},
                       {"oncomplete", "Done"}});
    EXPECT_TRUE(Log::containsFragment("unknown key \"speed\""));
    EXPECT_TRUE(Log::containsFragment("key \"time\" cannot take a text"));
    EXPECT_TRUE(Log::containsFragment("key \"alpha\" does not apply"));
    EXPECT_TRUE(Log::containsFragment("unknown ease \"wobbly\""));
    EXPECT_TRUE(Log::containsFragment("\"sloppy\"")) << "the line names the object";
    // With the bad time dropped, the default of 1 s is bracketed by checks at 0.9 and 1.1 s.
    run(0.9f);
    EXPECT_EQ(probe(go).done, 0) << "the default time of 1 s still holds";
    run(0.2f);
    EXPECT_EQ(go->transform()->position().x, 2.0f);
    EXPECT_EQ(probe(go).done, 1);
}

TEST_F(Tweening, KeysAreReadInAnyCaseAndLoggedAsWritten) {
    GameObject* go = made("shouty");
    // The target is a number and so is refused, which leaves completion with its default receiver,
    // the tweened object.
    Tween::moveTo(go, {{"X", 2},
                       {"Time", 0.5f},
                       {"ONCOMPLETE", "Done"},
                       {"OnCompleteTarget", 5},
                       {"a_key_far_longer_than_any_known_one", 1}});
    EXPECT_TRUE(Log::containsFragment("key \"OnCompleteTarget\" cannot take a number"));
    EXPECT_TRUE(Log::containsFragment("unknown key \"a_key_far_longer_than_any_known_one\" ignored"));
    run(0.55f);
    EXPECT_EQ(go->transform()->position().x, 2.0f);
    EXPECT_EQ(probe(go).done, 1) << "completion goes to the tweened object";

    // a later pair overrides an earlier one whatever the case of either
    TweenArgs args = {{"PATH", std::vector<Vec3>{{0, 0, 0}, {0, 3, 0}}}, {"time", 0.2f}};
    args.set("Time", 0.4f);
    ASSERT_NE(args.find("path"), nullptr);
    EXPECT_EQ(args.find("TIME")->number(), 0.4f);
    // Still two pairs: setting "Time" replaced the value under "time" instead of adding a third.
    EXPECT_EQ(args.pairs().size(), 2u);
}

TEST_F(Tweening, MissingTargetsAndMethodsAreSkippedQuietly) {
    GameObject* go = made("lonely");
    GameObject* doomed = made("doomed");
    Tween::moveTo(go, {{"x", 1}, {"time", 0.3f}, {"oncomplete", "NoSuchMethod"}, {"onupdate", "NorThis"}});
    Tween::scaleTo(go, {{"x", 2}, {"time", 0.3f}, {"oncomplete", "Done"}, {"oncompletetarget", doomed}});
    Tween::scaleTo(nullptr, {{"x", 2}});
    EXPECT_TRUE(Log::containsFragment("no object to tween"));
    // Destroyed while the scale tween still names it as completion target. The tween must finish
    // its work and drop the call, not fall back to its own object.
    program.world().destroy(doomed);
    run(0.4f);
    EXPECT_EQ(go->transform()->position().x, 1.0f);
    EXPECT_EQ(go->transform()->localScale().x, 2.0f);
    EXPECT_EQ(probe(go).done, 0) << "the completion went to the destroyed target, not here";
}

TEST_F(Tweening, ParametersTravelWithTheCallbacks) {
    GameObject* go = made("caller");
    GameObject* listener = made("listener");
    const std::string method = "Note"; // names and targets held in variables, as behaviour code keeps them
    const Ref<GameObject> target(listener);
    // The completion goes to a named listener, while the start call names no target and so reaches
    // the tweened object. The text and the number must each arrive as the type the receiving
    // method takes.
    Tween::moveTo(go, {{"x", 1},
                       {"time", 0.1f},
                       {"oncomplete", method},
                       {"oncompletetarget", target},
                       {"oncompleteparams", "landed"},
                       {"onstart", "Count"},
                       {"onstartparams", 7}});
    run(0.2f);
    EXPECT_EQ(probe(listener).lastParam, "landed");
    EXPECT_EQ(probe(go).counts, std::vector<int>{7}) << "start parameters reach the start call";
}

} // namespace
