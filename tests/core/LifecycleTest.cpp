/*
 * Pins down when a behaviour's callbacks run: creation, enabling, start, physics step, update,
 * late update, disabling and destruction. Recorder components write a labelled line into the
 * fixture's journal at each callback; a test advances the program by frames of chosen length, then
 * takes the journal and compares it with the exact sequence expected. The frame lengths matter,
 * because a physics step comes for each 0.02 s of scaled time gathered and the remainder is
 * carried over. Tests that want no step use very short frames.
 */
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

#include "core/Recorder.h"
#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;
using mk::test::Recorder;

namespace {

struct Lifecycle : ::testing::Test {
    std::vector<std::string> journal; // outlives the program: on destroy still writes
    test::TestProgram program;
    World& world() { return program.world(); }
    // The scope holds back onCreate until it closes at the return, when the journal and label are
    // already set. Without it an active object's creation callback would run inside addComponent,
    // before the recorder knew where to write.
    template <class R = Recorder> R* addRecorder(GameObject* go, const std::string& label) {
        World::ConstructionScope scope(world());
        auto* r = go->addComponent<R>();
        r->journal = &journal;
        r->label = label;
        return r;
    }
    // Hands over the journal and leaves it empty, so each expectation covers only what happened
    // since the previous take().
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, CreationThenEnableThenStartOnceBeforeFirstUpdate) {
    GameObject* go = world().create("a");
    addRecorder(go, "a");
    EXPECT_EQ(take(), (V{"a.create", "a.enable"}));
    program->frame(0.01f); // no whole physics step yet
    EXPECT_EQ(take(), (V{"a.start", "a.update", "a.late"}));
    // This second 0.01 s completes the 0.02 s of a physics step, so a.fixed appears now, ahead of
    // the update.
    program->frame(0.01f);
    EXPECT_EQ(take(), (V{"a.fixed", "a.update", "a.late"}));
}

TEST_F(Lifecycle, InactiveObjectGetsNothingUntilActivated) {
    GameObject* parent = world().create("parent");
    parent->setActive(false);
    GameObject* child = world().create("child", parent->transform());
    addRecorder(child, "c");
    program->frame(0.02f);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // Creation, put off while the parent was inactive, runs within this call together with
    // enabling. Only start waits for the next frame.
    parent->setActive(true);
    EXPECT_EQ(take(), (V{"c.create", "c.enable"}));
    program->frame(0.02f);
    EXPECT_EQ(take(), (V{"c.start", "c.fixed", "c.update", "c.late"}));
}

TEST_F(Lifecycle, DisabledBehaviourIsCreatedButNotEnabledOrStarted) {
    GameObject* go = world().create("a");
    Recorder* r = nullptr;
    {
        // An outer scope around the one in addRecorder: creation waits for the outermost to close,
        // so the recorder is already disabled by then and gets a.create without a.enable.
        World::ConstructionScope scope(world());
        r = addRecorder(go, "a");
        r->setEnabled(false);
    }
    program->frame(0.02f);
    EXPECT_EQ(take(), (V{"a.create"}));
    r->setEnabled(true);
    program->frame(0.02f);
    EXPECT_EQ(take(), (V{"a.enable", "a.start", "a.fixed", "a.update", "a.late"}));
}

TEST_F(Lifecycle, ReenablingRunsOnEnableAgainButNeverStart) {
    GameObject* go = world().create("a");
    Recorder* r = addRecorder(go, "a");
    program->frame(0.01f);
    take();
    r->setEnabled(false);
    r->setEnabled(true);
    go->setActive(false);
    go->setActive(true);
    // The first frame left 0.01 s over, so this one brings a physics step. No a.start follows,
    // although the component and then its object were switched off and on.
    program->frame(0.01f);
    EXPECT_EQ(take(), (V{"a.disable", "a.enable", "a.disable", "a.enable", "a.fixed", "a.update", "a.late"}));
}

TEST_F(Lifecycle, ConstructionScopeLetsBuildersFillFieldsBeforeCreation) {
    std::string seen;
    struct Reader : Behaviour {

        std::string value;
        std::string* out = nullptr;
        // Writes through out, so both fields must be set before creation runs; the scope below
        // makes sure of that.
        void onCreate() override { *out = value; }
    };
    {
        World::ConstructionScope scope(world());
        auto* r = world().create("a")->addComponent<Reader>();
        r->out = &seen;
        r->value = "filled";
        EXPECT_TRUE(seen.empty());
    }
    EXPECT_EQ(seen, "filled");
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndNullsHandles) {
    GameObject* parent = world().create("parent");
    GameObject* child = world().create("child", parent->transform());
    addRecorder(parent, "p");
    Recorder* c = addRecorder(child, "c");
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childRef = c;
    program->frame(0.01f);
    take();
    // Only marks the parent. The child goes with it, and both still receive every callback of the
    // coming frame.
    world().destroy(parent);
    EXPECT_TRUE(parentRef); // still there until the frame ends
    EXPECT_EQ(world().find("child"), child);
    program->frame(0.01f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world().find("child"), nullptr);
    // Disabling goes from parent to child, destruction from child to parent, so a child's
    // onDestroy runs while its parent has yet to receive its own.
    EXPECT_EQ(take(), (V{"p.fixed", "c.fixed", "p.update", "c.update", "p.late", "c.late", "p.disable",
                         "c.disable", "c.destroy", "p.destroy"}));
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTime) {
    GameObject* go = world().create("a");
    Ref<GameObject> ref = go;
    world().destroy(go, 0.1f);
    // Four frames make 0.08 s, short of the 0.1 s delay; two more make 0.12 s, past it. The frame
    // that lands on 0.1 itself is not checked, which keeps float rounding out of the result.
    program->runFrames(4, 0.02f);
    EXPECT_TRUE(ref);
    program->runFrames(2, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    GameObject* go = world().create("a");
    Recorder* r = addRecorder(go, "a");
    Ref<Recorder> ref = r;
    program->frame(0.01f);
    take();
    world().destroy(r);
    program->frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(take(), (V{"a.fixed", "a.update", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, FrameOrderWithinOneFrame) {
    GameObject* go = world().create("a");
    Recorder* r = addRecorder(go, "a");
    program->frame(0.01f);
    take();
    r->invoke("Ping", 0.0f);
    r->startRoutine(r->everyFrame(2));
    // A routine runs up to its first wait inside startRoutine, hence tick0 at once, while an
    // invoke with zero delay still waits for the next frame.
    EXPECT_EQ(take(), (V{"a.tick0"}));
    program->frame(0.02f);
    EXPECT_EQ(take(), (V{"a.fixed", "a.update", "a.Ping", "a.tick1", "a.late"}));
}

TEST_F(Lifecycle, PhysicsStepsFollowScaledTime) {
    GameObject* go = world().create("a");
    Recorder* r = addRecorder(go, "a");
    // Counting empties the journal, so each call covers just the frames run since the one before.
    auto fixedCount = [&] {
        auto j = take();
        return std::count(j.begin(), j.end(), "a.fixed");
    };
    program->frame(0.05f);
    // 0.05 s holds two steps of 0.02 s and leaves 0.01 s for the next frame.
    EXPECT_EQ(fixedCount(), 2);
    program->frame(0.05f); // 0.01 carried over + 0.05
    EXPECT_EQ(fixedCount(), 3);
    Time::setTimeScale(0);
    program->frame(0.05f);
    EXPECT_EQ(fixedCount(), 0);
    EXPECT_EQ(r->lastDelta, 0.0f); // frame updates still run, with Δt 0
    Time::setTimeScale(0.5f);
    program->runFrames(10, 0.02f); // 0.1 s scaled
    EXPECT_EQ(fixedCount(), 5);
}

TEST_F(Lifecycle, ExceptionInACallbackIsLoggedAndOthersStillRun) {
    struct Thrower : Behaviour {

        void onUpdate() override { throw std::runtime_error("boom"); }
    };
    // Created before the recorder, so its exception comes first and the recorder's update shows
    // that the loop went on.
    world().create("t")->addComponent<Thrower>();
    Recorder* r = addRecorder(world().create("a"), "a");
    program->frame(0.01f);
    EXPECT_EQ(r->updates, 1);
    EXPECT_TRUE(Log::containsFragment("boom"));
}

TEST_F(Lifecycle, AThrowingHookIsLoggedWithItsClassAndObjectAndTheFrameGoesOn) {
    struct Thrower : Recorder {
        void onUpdate() override {
            note("throw");
            throw std::runtime_error("boom");
        }
    };
    addRecorder(world().create("first"), "a");
    addRecorder<Thrower>(world().create("thrower"), "t");
    addRecorder(world().create("last"), "b");
    take();
    program->frame(0.001f);
    // A throw costs only the hook it left: t.late still comes in the same frame. All starts
    // precede the first update, and 0.001 s is too short for a physics step.
    EXPECT_EQ(take(), (V{"a.start", "t.start", "b.start", "a.update", "t.throw", "b.update", "a.late",
                         "t.late", "b.late"}));
    EXPECT_TRUE(Log::containsFragment("Exception in Recorder.onUpdate on thrower: boom"));
}

TEST_F(Lifecycle, HooksInheritedFromAnIntermediateClassRunInCopiesToo) {
    struct Plain : Recorder {}; // every hook is Recorder's
    struct OwnUpdate : Recorder {
        void onUpdate() override { note("own-update"); }
    };
    GameObject* go = world().create("a");
    addRecorder<Plain>(go, "p");
    addRecorder<OwnUpdate>(go, "o");
    // The copy carries over the journal pointer and the labels, so its lines look the same as the
    // original's, and each phase shows p and o twice.
    world().instantiate(*go);
    program->frame(0.001f);
    take();
    program->frame(0.02f);
    EXPECT_EQ(take(), (V{"p.fixed", "o.fixed", "p.fixed", "o.fixed", "p.update", "o.own-update", "p.update",
                         "o.own-update", "p.late", "o.late", "p.late", "o.late"}));
}

TEST_F(Lifecycle, ChangesDuringAnUpdateReachOnlyThoseNotYetCalled) {
    struct Switcher : Recorder {
        std::function<void()> act;
        void onUpdate() override {
            Recorder::onUpdate();
            // Clears act before calling it, so the action runs in one update only, even though the
            // switcher goes on updating.
            if (act) std::exchange(act, nullptr)();
        }
    };
    auto* s = addRecorder<Switcher>(world().create("s"), "s");
    Recorder* a = addRecorder(world().create("a"), "a");
    Recorder* b = addRecorder(world().create("b"), "b");
    Recorder* c = addRecorder(world().create("c"), "c");
    program->frame(0.001f);
    b->setEnabled(false);
    take();
    s->act = [&] {
        a->setEnabled(false);
        b->setEnabled(true); // listed again, after the others
        world().destroy(c);  // still updated this frame
        addRecorder(world().create("n"), "n");
    };
    program->frame(0.001f);
    // b rejoins too late for this update but gets its late update, after c. The new n is created
    // and enabled at once, yet has no update or late update until it has started in the next
    // frame.
    EXPECT_EQ(take(), (V{"s.update", "a.disable", "b.enable", "n.create", "n.enable", "c.update", "s.late",
                         "c.late", "b.late", "c.disable", "c.destroy"}));
    program->frame(0.001f);
    EXPECT_EQ(take(), (V{"n.start", "s.update", "b.update", "n.update", "s.late", "b.late", "n.late"}));
}

} // namespace

// Objects made while a subtree is being switched on grow the world's scratch lists; the
// switching-on still reaches every object it set out to (under the address sanitizer, a
// walk over a list that moved is caught).
TEST_F(Lifecycle, ObjectsMadeWhileASubtreeSwitchesOnLeaveTheRestOfItToBeSwitchedOn) {
    struct Spawner : Behaviour {
        int* enabled = nullptr;
        void onEnable() override {
            ++*enabled;
            // Eight children making 64 objects each add 512 to the world during one setActive
            // call, enough growth to disturb a list being walked.
            for (int i = 0; i < 64; ++i) gameObject()->world().create("made");
        }
    };
    int enabled = 0;
    GameObject* parent = world().create("parent");
    parent->setActive(false);
    for (int i = 0; i < 8; ++i) {
        World::ConstructionScope scope(world());
        // The parent is inactive, so onEnable cannot run yet, and the counter's address is in
        // place before the parent is switched on.
        world().create("child", parent->transform())->addComponent<Spawner>()->enabled = &enabled;
    }
    parent->setActive(true);
    EXPECT_EQ(enabled, 8);
}
