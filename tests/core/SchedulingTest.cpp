/*
 * Checks delayed calls and routines against a clock that the tests move by hand. SetUp gives each
 * test a Recorder that is past its first frame, with an emptied journal. A test then schedules
 * work, advances the program in fixed steps and counts the journal entries, choosing spans that
 * end clearly before or after the due time.
 */
#include <gtest/gtest.h>

#include "core/Recorder.h"
#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;
using mk::test::Recorder;

namespace {

struct Scheduling : ::testing::Test {
    std::vector<std::string> journal; // outlives the program: on destroy still writes
    test::TestProgram program;
    Recorder* rec = nullptr;
    void SetUp() override {
        rec = program.world().create("a")->addComponent<Recorder>();
        rec->journal = &journal;
        // Gets the first-frame callbacks out of the way before the journal is cleared. Its 0.001 s
        // stays on the clock and shows up in the unscaled time checked further down.
        program->frame(0.001f);
        journal.clear();
    }
    // Compares whole entries including the default label "r", so a component with another label is
    // not counted.
    int count(const std::string& what) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), "r." + what));
    }
};

TEST_F(Scheduling, DelayedCallRunsOnceItsTimeHasPassed) {
    rec->invoke("Ping", 0.25f);
    EXPECT_TRUE(rec->isInvoking("Ping"));
    program->runFor(0.24f, 0.01f);
    EXPECT_EQ(count("Ping"), 0);
    // The first span ends at 0.24 s, just short of the 0.25 s delay; two more steps bring it to
    // 0.26 s.
    program->runFor(0.02f, 0.01f);
    EXPECT_EQ(count("Ping"), 1);
    EXPECT_FALSE(rec->isInvoking("Ping"));
}

TEST_F(Scheduling, CancelByNameLeavesOtherCalls) {
    rec->invoke("Ping", 0.1f);
    rec->invoke("Take", 0.1f);
    rec->cancelInvoke("Ping");
    program->runFor(0.2f, 0.02f);
    EXPECT_EQ(count("Ping"), 0);
    // The call was scheduled without an argument, and Take then receives 0.
    EXPECT_EQ(count("Take0"), 1);
}

TEST_F(Scheduling, RescheduleAfterCancelAppliesHitsTogether) {
    // The "apply 0.25 s after the last hit" pattern: each hit cancels and re-arms.
    for (int i = 0; i < 3; ++i) {
        rec->cancelInvoke("Ping");
        rec->invoke("Ping", 0.25f);
        program->runFor(0.1f, 0.02f);
    }
    EXPECT_EQ(count("Ping"), 0);
    // The hits fall at 0, 0.1 and 0.2 s, so the last one is due at 0.45 s. The loop ends at 0.3 s
    // with nothing run, and this span reaches 0.5 s; without the cancels there would be three
    // calls.
    program->runFor(0.2f, 0.02f);
    EXPECT_EQ(count("Ping"), 1);
}

TEST_F(Scheduling, TimeScaleZeroFreezesCallsAndWaitsButNotFrames) {
    rec->invoke("Ping", 0.1f);
    rec->startRoutine(rec->waitThenNote(0.1f, "waited"));
    Time::setTimeScale(0);
    int before = rec->updates;
    program->runFor(1.0f, 0.02f);
    EXPECT_EQ(count("Ping"), 0);
    EXPECT_EQ(count("waited"), 0);
    EXPECT_EQ(count("fixed"), 0);
    // Frames go on at scale zero: 1.0 s in steps of 0.02 s makes 50 updates.
    EXPECT_EQ(rec->updates, before + 50);
    EXPECT_NEAR(Time::unscaledTime(), 1.001, 1e-4);
    Time::setTimeScale(1);
    // The frozen second did not count towards the delays, so both still need their full 0.1 s of
    // scaled time.
    program->runFor(0.12f, 0.02f);
    EXPECT_EQ(count("Ping"), 1);
    EXPECT_EQ(count("waited"), 1);
}

TEST_F(Scheduling, DelayedCallSurvivesDeactivationAndDiesWithComponent) {
    rec->invoke("Ping", 0.1f);
    rec->gameObject()->setActive(false);
    program->runFor(0.2f, 0.02f);
    EXPECT_EQ(count("Ping"), 1);

    rec->invoke("Ping", 0.1f);
    program->world().destroy(rec);
    program->runFor(0.2f, 0.02f);
    // Still the one call from the first half; the second was dropped with its component.
    EXPECT_EQ(count("Ping"), 1);
}

TEST_F(Scheduling, RepeatingCallRepeatsUntilCancelled) {
    rec->invokeRepeating("Ping", 0.1f, 0.1f);
    program->runFor(0.35f, 0.01f);
    // The calls fall at 0.1, 0.2 and 0.3 s; the span ends midway to the fourth, clear of rounding.
    EXPECT_EQ(count("Ping"), 3);
    rec->cancelInvoke();
    program->runFor(0.3f, 0.01f);
    EXPECT_EQ(count("Ping"), 3);
}

TEST_F(Scheduling, UnknownMethodIsLoggedNotFatal) {
    rec->invoke("NoSuchMethod", 0.1f);
    // Checked before any frame runs: the name is looked up when the call is scheduled, not when it
    // is due.
    EXPECT_TRUE(Log::containsFragment("NoSuchMethod"));
    EXPECT_FALSE(rec->isInvoking("NoSuchMethod"));
    program->runFor(0.2f, 0.02f);
}

TEST_F(Scheduling, RoutineWaitsFramesAndStopsWithItsObject) {
    rec->startRoutine(rec->everyFrame(5));
    program->runFrames(2, 0.01f);
    // tick0 is written while the routine starts, so two frames are enough to reach tick2.
    EXPECT_EQ(count("tick2"), 1);
    rec->gameObject()->setActive(false);
    rec->gameObject()->setActive(true);
    program->runFrames(3, 0.01f);
    // Switching the object back on does not resume the routine, unlike a delayed call, which
    // outlasts deactivation.
    EXPECT_EQ(count("tick3"), 0);
}

TEST_F(Scheduling, RoutineDiesWithItsObject) {
    rec->startRoutine(rec->waitThenNote(0.1f, "waited"));
    program->world().destroy(rec->gameObject());
    program->runFor(0.3f, 0.02f);
    EXPECT_EQ(count("waited"), 0);
    EXPECT_EQ(program.world().routines().size(), 0u);
}

TEST_F(Scheduling, RoutineWaitsForConditionAndForAnotherRoutine) {
    bool flag = false;
    struct Waiter : Recorder {
        // Takes a pointer so that each check reads the caller's current value; the flag must
        // outlive the wait.
        Routine untilFlag(bool* f) {
            co_await waitUntil([f] { return *f; });
            note("flag");
        }
        Routine afterOther(RoutineHandle other) {
            co_await waitRoutine(other);
            note("after");
        }
    };
    auto* w = program.world().create("w")->addComponent<Waiter>();
    w->journal = &journal;
    w->label = "r";
    w->startRoutine(w->untilFlag(&flag));
    RoutineHandle slow = w->startRoutine(w->waitThenNote(0.1f, "slow"));
    w->startRoutine(w->afterOther(slow));
    program->runFrames(3, 0.01f);
    EXPECT_EQ(count("flag"), 0);
    flag = true;
    program->frame(0.01f);
    EXPECT_EQ(count("flag"), 1);
    // Four frames make 0.04 s, so the 0.1 s wait of the other routine is still running.
    EXPECT_EQ(count("after"), 0);
    program->runFor(0.1f, 0.01f);
    // Must hold before going on, because the comparison of positions below needs the entry to
    // exist.
    ASSERT_EQ(count("slow"), 1);
    EXPECT_EQ(count("after"), 1);
    auto slowAt = std::find(journal.begin(), journal.end(), "r.slow");
    auto afterAt = std::find(journal.begin(), journal.end(), "r.after");
    EXPECT_LT(slowAt, afterAt);
}

TEST_F(Scheduling, RoutineThatDeactivatesItsOwnObjectEndsCleanly) {
    struct SelfStopper : Behaviour {
        int after = 0;
        Routine run() {
            co_await nextFrame();
            gameObject()->setActive(false);
            ++after; // the routine still finishes this step
            co_await nextFrame();
            ++after;
        }
    };
    auto* s = program.world().create("s")->addComponent<SelfStopper>();
    s->startRoutine(s->run());
    program->runFrames(3, 0.01f);
    // A value of 2 would mean the routine was resumed after its object had been switched off.
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(program.world().routines().size(), 0u);
}

} // namespace
