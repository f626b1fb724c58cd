/*
 * Runs the animator state machine frame by frame inside a test program and checks states,
 * parameters and the poses written to the objects. Each test builds a controller from parameters,
 * states and transitions, attaches it to an object, sets parameters and then runs frames, because
 * transitions are taken during an update and not when a parameter is set. Most frame counts follow
 * from the fixed frame time of 0.05 s. Expected times also depend on whether a frame was spent
 * entering the state.
 */
#include "platform/anim/Animator.h"

#include <functional>
#include <gtest/gtest.h>

#include "anim/Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// Twenty frames make one second, so the half-second hit clip lasts ten frames and gains 0.1 of
// normalised time per frame.
constexpr float kFrame = 0.05f;

// A drone that bobs on a hit: idle loops, "Hitanim" from anywhere plays hit, which
// returns to idle at its end.
std::shared_ptr<AnimatorController> droneController() {
    // The state added first is the one an animator starts in, so idle has to come before hit.
    auto c = std::make_shared<AnimatorController>("Drone");
    c->addTrigger("Hitanim");
    // The single key pins Body at the origin, so returning to idle also puts the pose back.
    c->addState("idle", AnimClip("idle", 1, true).position("Body", {{0, {0, 0, 0}}}));
    c->addState(
        "hit",
        AnimClip("hit", 0.5f).position("Body", {{0, {0, 0, 0}}, {0.25f, {0, 1, 0}}, {0.5f, {0, 0, 0}}}));
    c->addAnyStateTransition("hit").whenTrigger("Hitanim");
    // Exit times are in normalised time: 1 is the end of the clip, whatever its length.
    c->addTransition("hit", "idle").exitTime(1);
    return c;
}

struct AnimatorScene : ::testing::Test {
    test::TestProgram program;
    GameObject* root = nullptr;
    Transform* body = nullptr;
    World& world() { return program.world(); }
    void SetUp() override {
        root = world().create("Drone");
        body = world().create("Body", root->transform())->transform();
    }
    // The controller is shared and const, so several animators can use one, while the current
    // state and parameter values belong to each animator. The default state is current as soon as
    // the controller is set, before any frame runs.
    Animator* animator(std::shared_ptr<const AnimatorController> c, GameObject* on = nullptr) {
        auto* a = (on ? on : root)->addComponent<Animator>();
        a->setController(std::move(c));
        return a;
    }
    void frames(int n) { program->runFrames(n, kFrame); }
};

TEST_F(AnimatorScene, TriggerMovesToItsStateOnceAndIsConsumed) {
    Animator* a = animator(droneController());
    EXPECT_TRUE(a->isInState("idle"));
    a->setTrigger("Hitanim");
    a->setTrigger("Hitanim"); // twice before an update is still one hit
    EXPECT_TRUE(a->isTriggerSet("Hitanim"));
    // This frame is spent on the transition, and hit starts at time 0. Four more frames give 0.2
    // s, which is 0.4 of the clip, and y is 0.2 / 0.25 = 0.8 on the way up to the key at 0.25.
    frames(1);
    EXPECT_TRUE(a->isInState("hit"));
    EXPECT_FALSE(a->isTriggerSet("Hitanim"));
    frames(4);
    EXPECT_NEAR(a->currentNormalizedTime(), 0.4f, 1e-4f); // not restarted on the way
    EXPECT_NEAR(body->localPosition().y, 0.8f, 1e-4f);
    // That makes 11 frames since hit began, one past its end. The 20 idle frames that follow would
    // reveal a second hit if the two setTrigger calls had been queued.
    frames(7);
    EXPECT_TRUE(a->isInState("idle"));
    frames(20);
    EXPECT_TRUE(a->isInState("idle"));
}

TEST_F(AnimatorScene, ATriggerSetDuringItsOwnStateWaitsAndPlaysItAgainAfter) {
    Animator* a = animator(droneController());
    a->setTrigger("Hitanim");
    // One frame enters hit and two advance it to 0.2, so the trigger below arrives in the middle
    // of the clip.
    frames(3);
    a->setTrigger("Hitanim"); // the any-state transition may not restart hit itself
    // Time goes on from 0.2 to 0.4. A restart would have put it back near 0 and used up the
    // trigger.
    frames(2);
    EXPECT_TRUE(a->isInState("hit"));
    EXPECT_NEAR(a->currentNormalizedTime(), 0.4f, 1e-4f);
    EXPECT_TRUE(a->isTriggerSet("Hitanim"));
    frames(8); // hit ends, idle takes over and the waiting trigger fires on the next update
    EXPECT_TRUE(a->isInState("hit"));
    EXPECT_FALSE(a->isTriggerSet("Hitanim"));
}

TEST_F(AnimatorScene, BoolIntAndFloatConditionsPickTheState) {
    auto c = std::make_shared<AnimatorController>("Gun");
    c->addInteger("AnimCount").addBool("twohanded").addFloat("Aim");
    // These states have no clip; a name is enough for a state that is only there to be reached.
    for (const char* s : {"idle", "fire", "takeout", "insert", "holdBoth", "aim"}) c->addState(s);
    c->addTransition("idle", "fire").whenEquals("AnimCount", 1);
    c->addTransition("fire", "takeout").whenEquals("AnimCount", 2);
    c->addTransition("takeout", "insert").whenGreater("AnimCount", 2);
    // Both conditions must hold. Without the one on twohanded, holdBoth would be pulled back to
    // idle at once, because the count is 0 there as well.
    c->addAnyStateTransition("idle").whenEquals("AnimCount", 0).whenBool("twohanded", false);
    c->addTransition("idle", "holdBoth").whenBool("twohanded", true);
    c->addTransition("holdBoth", "aim").whenGreater("Aim", 0.5f);
    // The two thresholds differ on purpose: an Aim between 0.25 and 0.5 changes nothing in either
    // state, so a value hovering around one limit does not make the states flicker.
    c->addTransition("aim", "holdBoth").whenLess("Aim", 0.25f);
    Animator* a = animator(c);

    // The steps form one continuous run: each starts from the state and the parameter values the
    // previous one left, so their order matters.
    struct Step {
        const char* what;
        std::function<void()> set;
        const char* state;
    };
    const std::vector<Step> steps = {
        {"fire", [&] { a->setInteger("AnimCount", 1); }, "fire"},
        {"no shortcut from fire to insert", [&] { a->setInteger("AnimCount", 3); }, "fire"},
        {"take the magazine out", [&] { a->setInteger("AnimCount", 2); }, "takeout"},
        {"exactly 2 is not above 2", [] {}, "takeout"},
        {"insert it", [&] { a->setInteger("AnimCount", 3); }, "insert"},
        {"back to idle", [&] { a->setInteger("AnimCount", 0); }, "idle"},
        {"idle does not reach takeout", [&] { a->setInteger("AnimCount", 2); }, "idle"},
        {"two hands",
         [&] {
             // Setting the count to 0 here also prepares the last step, which clears only
             // twohanded and then relies on the count for the any-state transition to idle.
             a->setInteger("AnimCount", 0);
             a->setBool("twohanded", true);
         },
         "holdBoth"},
        {"aim at exactly the threshold", [&] { a->setFloat("Aim", 0.5f); }, "holdBoth"},
        {"aim above it", [&] { a->setFloat("Aim", 0.6f); }, "aim"},
        {"between the thresholds stays", [&] { a->setFloat("Aim", 0.4f); }, "aim"},
        {"below the lower one", [&] { a->setFloat("Aim", 0.1f); }, "holdBoth"},
        {"one hand and count 0", [&] { a->setBool("twohanded", false); }, "idle"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.set();
        frames(1);
        EXPECT_EQ(a->currentStateName(), s.state);
    }
    // Conditions read these parameters without using them up, unlike triggers, so the values last
    // set are still there.
    EXPECT_EQ(a->getInteger("AnimCount"), 0);
    EXPECT_FALSE(a->getBool("twohanded"));
    EXPECT_FLOAT_EQ(a->getFloat("Aim"), 0.1f);
}

TEST_F(AnimatorScene, ExitTimeWaitsForTheStateEndAndScalesWithSpeed) {
    struct Case {
        float animatorSpeed, stateSpeed;
        int hitAfter, idleAfter; // frames after entering hit
    };
    // The two speeds multiply. The 0.5 s clip takes 0.5 / (0.05 x product) frames: 10 at 1 x 1, 5
    // at 2 x 1, 20 at 1 x 0.5 and 10 at 0.5 x 2. Each case checks one frame before and one after
    // that number, so rounding on the exact frame cannot decide the result.
    for (Case k : {Case{1, 1, 9, 11}, Case{2, 1, 4, 6}, Case{1, 0.5f, 19, 21}, Case{0.5f, 2, 9, 11}}) {
        SCOPED_TRACE(testing::Message() << k.animatorSpeed << " x " << k.stateSpeed);
        auto c = std::make_shared<AnimatorController>("Dummy");
        c->addTrigger("down");
        c->addState("up").addState("down", AnimClip("fall", 0.5f), k.stateSpeed);
        c->addTransition("up", "down").whenTrigger("down");
        c->addTransition("down", "up").exitTime(1);
        // Each case gets its own object, so no state or speed carries over from the case before.
        GameObject* go = world().create("dummy");
        Animator* a = animator(c, go);
        a->setSpeed(k.animatorSpeed);
        a->setTrigger("down");
        frames(1);
        // The frame counts below start from this entry into down, so going on without it would
        // make them meaningless.
        ASSERT_TRUE(a->isInState("down"));
        frames(k.hitAfter);
        EXPECT_TRUE(a->isInState("down"));
        frames(k.idleAfter - k.hitAfter);
        EXPECT_TRUE(a->isInState("up"));
    }
}

TEST_F(AnimatorScene, ALoopingStateOffersItsExitOncePerPass) {
    auto c = std::make_shared<AnimatorController>("Fan");
    c->addTrigger("stop");
    c->addState("spin", AnimClip("spin", 1, true)).addState("still");
    // Both parts are needed: the trigger must be set when playback crosses the halfway point of a
    // pass.
    c->addTransition("spin", "still").exitTime(0.5f).whenTrigger("stop");
    Animator* a = animator(c);
    frames(14); // 0.7 of the first pass: the exit point has gone by
    a->setTrigger("stop");
    // The trigger came at 0.7, after this pass's exit point, and the next one is at 1.5.
    // Normalised time keeps counting past 1 for a looping state, so it reads 1.4 and not 0.4.
    frames(14); // 1.4
    EXPECT_TRUE(a->isInState("spin"));
    EXPECT_NEAR(a->currentNormalizedTime(), 1.4f, 1e-4f);
    // The step across 1.5 finds the trigger still waiting and takes the exit.
    frames(4); // 1.6
    EXPECT_TRUE(a->isInState("still"));
}

TEST_F(AnimatorScene, TimeScaleZeroFreezesStatesPoseAndTriggers) {
    Animator* a = animator(droneController());
    a->setTrigger("Hitanim");
    frames(3);
    const Vec3 pose = body->localPosition();
    const float at = a->currentNormalizedTime();
    Time::setTimeScale(0);
    // Thirty frames would be three times the length of hit if time were running.
    frames(30);
    EXPECT_TRUE(a->isInState("hit"));
    EXPECT_FLOAT_EQ(a->currentNormalizedTime(), at);
    EXPECT_EQ(body->localPosition(), pose);

    Time::setTimeScale(1);
    // Hit was at 0.2 before the freeze, so 12 more frames take it past its end and back to idle.
    frames(12);
    ASSERT_TRUE(a->isInState("idle"));
    Time::setTimeScale(0);
    a->setTrigger("Hitanim");
    // Parameters can still be set at time scale 0, but no transition is evaluated, so the trigger
    // stays set until time runs again.
    frames(10);
    EXPECT_TRUE(a->isInState("idle"));
    EXPECT_TRUE(a->isTriggerSet("Hitanim"));
    Time::setTimeScale(1);
    frames(1);
    EXPECT_TRUE(a->isInState("hit"));
}

TEST_F(AnimatorScene, ACrossFadeBlendsTheTwoStatesOverItsDuration) {
    auto c = std::make_shared<AnimatorController>("Crouch");
    c->addBool("down");
    // Only stand animates the rotation from 350 degrees and the scale; crouch has no scale track,
    // so the fade also runs with a property that just one side supplies.
    c->addState("stand", AnimClip("stand", 1, true)
                             .position("Body", {{0, {0, 0, 0}}})
                             .eulerAngles("Body", {{0, {0, 350, 0}}})
                             .scale("Body", {{0, {1, 1, 1}}}));
    c->addState("crouch", AnimClip("crouch", 1, true)
                              .position("Body", {{0, {10, 0, 0}}})
                              .eulerAngles("Body", {{0, {0, 10, 0}}}));
    c->addTransition("stand", "crouch").whenBool("down", true).duration(0.2f);
    Animator* a = animator(c);
    frames(1);
    a->setBool("down", true);
    frames(1); // the fade starts
    EXPECT_TRUE(a->isInTransition());
    // The fade began at weight 0 on the previous frame. Two frames are 0.1 of its 0.2, so x is
    // halfway from 0 to 10. Until the fade ends, the current state is still the one being left.
    frames(2);
    EXPECT_EQ(a->currentStateName(), "stand");
    EXPECT_EQ(a->nextStateName(), "crouch");
    EXPECT_NEAR(body->localPosition().x, 5.0f, 1e-3f);
    // halfway between 350° and 10° is 0°, the short way round
    EXPECT_LT(Quat::angle(body->localRotation(), Quat::identity()), 0.1f);
    // Five frames since the start exceed the four the fade needs, so crouch is now current and
    // alone sets the pose.
    frames(3);
    EXPECT_FALSE(a->isInTransition());
    EXPECT_TRUE(a->isInState("crouch"));
    EXPECT_NEAR(body->localPosition().x, 10.0f, 1e-4f);
}

TEST_F(AnimatorScene, PlayJumpsToAStateAtANormalisedTime) {
    Animator* a = animator(droneController());
    // The jump takes effect at once, with no frame spent on a transition. The next frame moves
    // from 0.5 to 0.6, or 0.3 s, where y has come down from 1 to 0.8.
    a->play("hit", 0.5f);
    EXPECT_TRUE(a->isInState("hit"));
    frames(1);
    EXPECT_NEAR(a->currentNormalizedTime(), 0.6f, 1e-4f);
    EXPECT_NEAR(body->localPosition().y, 0.8f, 1e-4f);
}

TEST_F(AnimatorScene, UnknownNamesAreLoggedOnceAndChangeNothing) {
    Animator* a = animator(droneController());
    a->setTrigger("Nope");
    a->setTrigger("Nope");
    a->setBool("Nope", true);
    EXPECT_FALSE(a->getBool("Nope"));
    EXPECT_EQ(a->getInteger("Nope"), 0);
    // Two setters and two getters used the same unknown name, but it is reported once for the name
    // and not once per call.
    EXPECT_EQ(Log::count("Animator Drone: no parameter 'Nope'"), 1u);
    a->setBool("Hitanim", true);
    EXPECT_TRUE(Log::contains("Animator Drone: parameter 'Hitanim' is a trigger, not a bool"));
    a->play("Nowhere");
    a->play("Nowhere");
    EXPECT_EQ(Log::count("Animator Drone: no state 'Nowhere' to play"), 1u);
    // Idle also shows that the setBool call on Hitanim did not set the trigger.
    frames(5);
    EXPECT_TRUE(a->isInState("idle"));

    // With no controller there is no controller name to report, so the message uses the object's
    // name. Setting parameters and running frames must still work, and the state name is empty.
    auto* bare = world().create("Bare")->addComponent<Animator>();
    bare->setTrigger("Drive");
    bare->setInteger("AnimCount", 2);
    frames(1);
    EXPECT_EQ(bare->currentStateName(), "");
    EXPECT_EQ(Log::count("Animator Bare: no controller, parameter 'Drive' ignored"), 1u);
}

TEST_F(AnimatorScene, BadNamesWhileBuildingLeaveTheTransitionOut) {
    auto c = std::make_shared<AnimatorController>("Girl");
    c->addBool("Issit").addTrigger("clap");
    c->addState("idle").addState("sit");
    // The chained calls must remain usable even when the transition is rejected, as the condition
    // is added after the unknown state was noticed.
    c->addTransition("idle", "ghost").whenBool("Issit", true);
    c->addTransition("limbo", "sit");
    // The first condition is valid and is met below. Dropping only the bad condition would leave a
    // transition to sit that fires, so the whole transition has to go.
    c->addTransition("idle", "sit").whenBool("Issit", true).whenTrigger("missing");
    c->addAnyStateTransition("sit").whenBool("clap", true);
    EXPECT_TRUE(Log::containsFragment("transition from 'idle' to unknown state 'ghost' left out"));
    EXPECT_TRUE(Log::containsFragment("transition from unknown state 'limbo' left out"));
    EXPECT_TRUE(Log::containsFragment("has a condition on unknown parameter 'missing'"));
    EXPECT_TRUE(Log::containsFragment("has a condition on parameter of the wrong kind 'clap'"));
    Animator* a = animator(c);
    a->setBool("Issit", true);
    a->setTrigger("clap");
    frames(3);
    EXPECT_TRUE(a->isInState("idle"));
}

TEST_F(AnimatorScene, ClipTracksAndEventsReachTheObjectsBelow) {
    auto* probe = root->addComponent<test::Probe>();
    auto c = std::make_shared<AnimatorController>("Intro");
    c->addState("flight", AnimClip("flight", 1, true)
                              .number("", "setFieldOfView", {{0, 60}, {1, 40}})
                              .active("Body", {{0, true}, {0.5f, false}})
                              .event(0.5f, "Ping"));
    // The default state is already at time 0, so the first frame advances it and none is spent on
    // entering. Five frames are 0.25 s, and 60 - 0.25 x 20 = 55.
    animator(c);
    frames(5);
    EXPECT_NEAR(probe->fieldOfView, 55.0f, 1e-3f);
    EXPECT_TRUE(body->gameObject()->activeSelf());
    // At 0.55 both the switch and the event at 0.5 have been passed.
    frames(6);
    EXPECT_FALSE(body->gameObject()->activeSelf());
    EXPECT_EQ(probe->count("Ping"), 1);
    // At 1.05 the second pass has begun: Body is on again from the key at 0, and the event is not
    // due until 1.5.
    frames(10); // into the second pass
    EXPECT_TRUE(body->gameObject()->activeSelf());
    EXPECT_EQ(probe->count("Ping"), 1);
    frames(10);
    EXPECT_EQ(probe->count("Ping"), 2);
}

TEST_F(AnimatorScene, DisablingHoldsTheStateAndEnablingResumes) {
    Animator* a = animator(droneController());
    a->setTrigger("Hitanim");
    frames(3);
    a->setEnabled(false);
    // Twice the clip's length passes while disabled. Hit continues from 0.2, so two frames after
    // enabling it is at 0.4.
    frames(20);
    EXPECT_TRUE(a->isInState("hit"));
    a->setEnabled(true);
    frames(2);
    EXPECT_NEAR(a->currentNormalizedTime(), 0.4f, 1e-4f);
}

TEST_F(AnimatorScene, ACopyAnimatesItsOwnTreeFromTheDefaultState) {
    Animator* a = animator(droneController());
    a->setTrigger("Hitanim");
    // The original is already in hit when it is copied, so a copied playback state would show up
    // as hit in the clone.
    frames(2);
    GameObject* copy = world().instantiate(*root);
    auto* b = copy->getComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->controller(), a->controller());
    EXPECT_TRUE(b->isInState("idle"));
    EXPECT_FALSE(b->isTriggerSet("Hitanim"));
    Transform* copyBody = copy->transform()->find("Body");
    b->setTrigger("Hitanim");
    a->play("idle");
    // The copy spends one frame entering hit and four playing it, which gives y = 0.8. The
    // original is held at 0 by idle, so neither animator writes to the other's Body.
    frames(5);
    EXPECT_NEAR(copyBody->localPosition().y, 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(body->localPosition().y, 0.0f);
}

TEST_F(AnimatorScene, LimbGoalsAreKeptAndTheLimbPassAsksForThem) {
    auto* probe = root->addComponent<test::Probe>();
    probe->handTarget = {1, 2, 3};
    Animator* a = animator(droneController());
    a->setIKRotation(IKGoal::LeftHand, Quat::euler(0, 90, 0));
    // Weights are limited to 1, as the check on the left hand's rotation weight shows.
    a->setIKRotationWeight(IKGoal::LeftHand, 3);
    frames(2);
    EXPECT_EQ(probe->count("ik"), 0); // only when asked for
    a->setIKPassEnabled(true);
    // The probe's handler runs once per frame and sets only the right hand's position and its
    // weight. The left hand's position weight therefore stays 0 while its rotation keeps what was
    // set above.
    frames(2);
    EXPECT_EQ(probe->count("ik"), 2);
    EXPECT_EQ(a->ikPosition(IKGoal::RightHand), (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(a->ikPositionWeight(IKGoal::RightHand), 1.0f);
    EXPECT_FLOAT_EQ(a->ikPositionWeight(IKGoal::LeftHand), 0.0f);
    EXPECT_FLOAT_EQ(a->ikRotationWeight(IKGoal::LeftHand), 1.0f);
    EXPECT_LT(Quat::angle(a->ikRotation(IKGoal::LeftHand), Quat::euler(0, 90, 0)), 0.01f);
    a->setApplyRootMotion(true);
    EXPECT_TRUE(a->applyRootMotion());
}

} // namespace
