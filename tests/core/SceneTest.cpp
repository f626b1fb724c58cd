/*
 * Checks how scenes are registered, booted, replaced and loaded in the background. The fixture
 * registers three small scenes whose builder functions fill the world with named objects; tests
 * load one and then look objects up by name, or watch handles go null, to see what stayed. A load
 * asked for outside a frame is finished when the call returns, one asked for during a frame waits
 * for its end, and an asynchronous one is spread over several frames.
 */
#include <gtest/gtest.h>

#include "core/Recorder.h"
#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;
using mk::test::Recorder;

namespace {

struct Listener : Behaviour {
    std::vector<std::string> heard;
    void onCreate() override {
        // Registers from onCreate, which runs inside addComponent when the object is active and no
        // construction scope is open, so loads after that line are heard.
        Program::current().scenes().addLoadedListener(*this,
                                                      [this](const std::string& n) { heard.push_back(n); });
    }
};

struct Scenes : ::testing::Test {
    test::TestProgram program;
    // Only registers the builders; no object exists until a test boots the program.
    void SetUp() override {
        auto& s = program->scenes();
        s.registerScene("Boot", 0, [](World& w) { w.create("BootThing"); });
        s.registerScene("UI", 1, [](World& w) { w.create("Menu"); });
        s.registerScene("THEME1", 2, [](World& w) {
            w.create("LEVEL1");
            // Looks up the object made on the line before, so the order matters: with no LEVEL1
            // yet, find would return null and be dereferenced.
            w.create("Child", w.find("LEVEL1")->transform());
        });
    }
};

TEST_F(Scenes, BootLoadsBuildIndexZero) {
    program->boot();
    EXPECT_EQ(program->scenes().activeName(), "Boot");
    EXPECT_NE(program.world().find("BootThing"), nullptr);
}

TEST_F(Scenes, LoadReplacesEverythingButKeptObjects) {
    program->boot();
    GameObject* keeper = program.world().create("AdManager");
    keeper->keepAcrossLoads();
    // Not marked as kept itself: it survives the load because its parent does.
    GameObject* keptChild = program.world().create("Popup", keeper->transform());
    auto* listener = keeper->addComponent<Listener>();
    Ref<GameObject> boot = program.world().find("BootThing");
    program->scenes().load("UI");
    EXPECT_FALSE(boot);
    EXPECT_EQ(program.world().find("AdManager"), keeper);
    EXPECT_EQ(program.world().find("Popup"), keptChild);
    EXPECT_NE(program.world().find("Menu"), nullptr);
    EXPECT_EQ(program->scenes().activeName(), "UI");
    EXPECT_EQ(program->scenes().activeBuildIndex(), 1);
    // Boot is missing from the list because the listener was added after it had loaded.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"UI"}));
}

// A level's own templates are made each time its scene is built; they go with it, while a
// resource's template stays for every scene after.
TEST_F(Scenes, SceneTemplatesGoWithTheirSceneAndTemplatesStay) {
    Ref<GameObject> shell, resource;
    // The builder runs at load time and fills the two handles by reference, so they are empty
    // until THEME2 is loaded.
    program->scenes().registerScene("THEME2", 3, [&](World& w) {
        shell = w.createSceneTemplate("Shell");
        resource = w.createTemplate("Resource");
    });
    program->boot();
    program->scenes().load("THEME2");
    ASSERT_TRUE(shell);
    ASSERT_TRUE(resource);
    EXPECT_FALSE(shell->activeInHierarchy());
    program->scenes().load("UI");
    EXPECT_FALSE(shell) << "went with its scene";
    EXPECT_TRUE(resource);
}

TEST_F(Scenes, LoadAskedDuringAFrameHappensAtItsEnd) {
    struct Loader : Behaviour {
        bool stillThereAfterAsking = false;
        void onUpdate() override {
            Program::current().scenes().load("UI");
            stillThereAfterAsking = Program::current().world().find("BootThing") != nullptr;
        }
    };
    program->boot();
    auto* l = program.world().find("BootThing")->addComponent<Loader>();
    Ref<Loader> ref = l;
    // The loader asks from inside its own update, so replacing the scene on the spot would destroy
    // the object whose method is running.
    program->frame(0.01f);
    EXPECT_FALSE(ref); // gone with its scene
    EXPECT_EQ(program->scenes().activeName(), "UI");
    EXPECT_EQ(program.world().find("BootThing"), nullptr);
}

TEST_F(Scenes, AsyncLoadReportsProgressThenCompletes) {
    program->boot();
    program->scenes().setAsyncStepPerFrame(0.15f);
    auto op = program->scenes().loadAsync("THEME1");
    std::vector<float> seen;
    // The limit of 20 frames ends the loop if the load never completes; the assertion after it
    // then fails instead of the test hanging.
    while (!op->isDone() && seen.size() < 20) {
        program->frame(0.01f);
        seen.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_NEAR(seen[2], 0.45f, 1e-5f);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    // At 0.15 a frame, progress reads 0.45 after the third and 0.75 after the fifth. The sixth
    // step reaches 0.9, and the load completes in that same frame, with progress then reading 1.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_NE(program.world().find("Child"), nullptr);
    EXPECT_EQ(program->scenes().activeName(), "THEME1");
}

TEST_F(Scenes, UnknownSceneIsLoggedAndNothingChanges) {
    program->boot();
    // A failed lookup must come before anything is torn down, so the scene that was active stays
    // whole.
    program->scenes().load("Nowhere");
    EXPECT_TRUE(Log::containsFragment("Nowhere"));
    EXPECT_EQ(program->scenes().activeName(), "Boot");
    EXPECT_NE(program.world().find("BootThing"), nullptr);
}

} // namespace
