// The props of the shipped levels: laid out afresh for every level, and their machines working
// in the levels that bring them.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "content/scenes/Install.h"
#include "game/session/Levelshandler.h"
#include "game/session/UIcontrol.h"
#include "game/targets/Bullethitscript.h"
#include "game/targets/RotateObject.h"
#include "game/targets/Wavegenerator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// At 0.02 seconds a frame, 50 frames make a second of play: runFor(1) covers about 50 frames, and
// the loops of 200 and 600 frames below cover 4 and 12 seconds.
constexpr float kPropsStep = 0.02f;

// The test framework builds a new fixture for every test, so each one starts from its own program
// and world. SetUp installs the content first, because level() then loads a scene by name.
struct ShippedProps : ::testing::Test {
    test::TestProgram program;
    void SetUp() override { content::installAll(*program); }
    // The level's scene with that level shown, a frame in.
    GameObject& level(int n) {
        // Several levels share one scene, so the scene's name alone does not tell which level to
        // show. The choice has to stand in Levelselected before the load.
        UIcontrol::Levelselected = n;
        program->scenes().load(UIcontrol::levelSceneName(n));
        program->runFrames(2, kPropsStep);
        GameObject* c = container(n);
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Level n's container in the scene loaded, shown or not.
    GameObject* container(int n) {
        // Goes through the handler's own list and compares names such as LEVEL27, whether or not
        // the container is active. Gives null when the scene has no handler or the list has no
        // such level, so callers check the result.
        auto* handler = program.world().findComponent<Levelshandler>();
        if (!handler) return nullptr;
        for (auto& c : handler->Alllevelscontainer)
            if (c && c->name() == "LEVEL" + std::to_string(n)) return c.get();
        return nullptr;
    }
    // The path is relative to root, with slashes between parent and child, as in
    // Windmill0/Mill/Hub. A missing step gives null for the caller to assert on.
    GameObject* under(GameObject& root, const std::string& path) {
        Transform* t = root.transform()->find(path);
        return t ? t->gameObject() : nullptr;
    }
};

// name and place of every plain prop of a container
std::vector<std::string> layout(GameObject& container) {
    // Only direct children are looked at, in child order, so the same props in another order count
    // as another layout. A prop named Crate at x 1.5 and z 12 is written as "Crate 1.500000
    // 12.000000"; its height is left out.
    std::vector<std::string> out;
    for (Transform* c : container.transform()->children()) {
        const std::string& name = c->gameObject()->name();
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test: numbered crates and barrels pass, and other children are skipped.
        if (name.rfind("Crate", 0) != 0 && name.rfind("Barrel", 0) != 0) continue;
        const Vec3 p = c->localPosition();
        out.push_back(name + " " + std::to_string(p.x) + " " + std::to_string(p.z));
    }
    return out;
}

TEST_F(ShippedProps, LevelsOfOneSceneDoNotShareTheirLayout) {
    // One load is enough for all three levels, since their containers sit in the same scene and
    // container() also finds those that are not shown.
    level(3);
    std::vector<std::vector<std::string>> layouts;
    for (int n : {3, 27, 45}) {
        GameObject* c = container(n);
        ASSERT_NE(c, nullptr) << n;
        layouts.push_back(layout(*c));
        // Without this lower bound an empty layout would differ from a filled one and pass the
        // comparisons below.
        EXPECT_GE(layouts.back().size(), 2u) << "level " << n << " has its crates and barrels";
    }
    EXPECT_NE(layouts[0], layouts[1]);
    EXPECT_NE(layouts[0], layouts[2]);
    EXPECT_NE(layouts[1], layouts[2]);
}

TEST_F(ShippedProps, TheWindmillTurnsOnlyOnceItsBottleBursts) {
    GameObject& stage = level(14);
    GameObject* hubObject = under(stage, "Windmill0/Mill/Hub");
    ASSERT_NE(hubObject, nullptr);
    GameObject& hub = *hubObject;
    auto* sails = hub.getComponent<RotateObject>();
    ASSERT_NE(sails, nullptr);
    const Quat still = hub.transform()->localRotation();
    // A full second with the bottle whole comes first, to show that the sails stay off on their
    // own. The rotation is compared exactly, so even a slight turn fails.
    program->runFor(1, kPropsStep);
    EXPECT_FALSE(sails->enabled());
    EXPECT_EQ(hub.transform()->localRotation(), still);
    GameObject* bottle = under(stage, "Windmill0/Spawner0");
    ASSERT_NE(bottle, nullptr) << "the windmill takes its bottle in";
    Bullethitscript* neck = bottle->getComponentInChildren<Bullethitscript>();
    ASSERT_NE(neck, nullptr);
    // The hit is applied straight to the bottle's hit script in place of a fired bullet, so
    // neither aim nor a gun plays a part in the result.
    neck->Applydamage(true);
    program->runFor(1, kPropsStep);
    EXPECT_TRUE(sails->enabled());
    EXPECT_NE(hub.transform()->localRotation(), still);
}

TEST_F(ShippedProps, TheLampSwingsWhileItsLanternHangsUpright) {
    GameObject& stage = level(6);
    GameObject* pivotObject = under(stage, "Lamp0/Pivot");
    GameObject* lanternObject = under(stage, "Lamp0/Pivot/Lantern");
    ASSERT_TRUE(pivotObject && lanternObject);
    GameObject& pivot = *pivotObject;
    GameObject& lantern = *lanternObject;
    float widest = 0;
    for (int i = 0; i < 200; ++i) {
        program->runFrames(1, kPropsStep);
        // Euler angles may read from 0 to 360, so a swing of 10 degrees to the far side can appear
        // as 350. Taking off 360 above 180 turns that into -10, whose size is 10; without it the
        // smallest swing that way would count as the widest.
        widest = std::max(widest, std::abs(pivot.transform()->localEulerAngles().z > 180
                                               ? pivot.transform()->localEulerAngles().z - 360
                                               : pivot.transform()->localEulerAngles().z));
        // The lantern is a child of the swinging pivot, so its world rotation stays near identity
        // only if its own rotation cancels the pivot's. It is checked on every frame, as a lag
        // would show in mid-swing and not at rest.
        ASSERT_LT(Quat::angle(lantern.transform()->rotation(), Quat::identity()), 0.5f) << "frame " << i;
    }
    EXPECT_GT(widest, 10.0f) << "it swings";
}

TEST_F(ShippedProps, TheSlidingBoxGoesToAndFroBetweenItsPosts) {
    GameObject& stage = level(9);
    GameObject* boxObject = under(stage, "Slider0/Box");
    ASSERT_NE(boxObject, nullptr);
    Transform* box = boxObject->transform();
    float lo = box->localPosition().x, hi = lo;
    int turns = 0;
    float last = lo, heading = 0;
    for (int i = 0; i < 600; ++i) {
        program->runFrames(1, kPropsStep);
        const float x = box->localPosition().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        const float d = x - last;
        // Steps of 0.0001 or less count as standing still. They leave heading alone, so a pause at
        // a post does not hide the turn that follows it.
        if (std::abs(d) > 1e-4f) {
            // The product is negative only when the direction has changed: heading 0.05 and a step
            // of -0.05 give -0.0025, one turn. Heading starts at 0, so the first move is never
            // taken for a turn.
            if (heading * d < 0) ++turns;
            heading = d;
        }
        last = x;
    }
    EXPECT_GT(hi - lo, 3.0f) << "across the gap between the posts";
    EXPECT_GE(turns, 2) << "back and forth";
}

TEST_F(ShippedProps, TheConesComeUpOneByOne) {
    GameObject& stage = level(10);
    GameObject* row = under(stage, "Cones0/Row");
    ASSERT_NE(row, nullptr);
    auto* wave = row->getComponent<Wavegenerator>();
    ASSERT_NE(wave, nullptr);
    // Counts the cones that are switched on by their own flag; empty references in the list are
    // passed over.
    auto shown = [&] {
        return std::count_if(wave->Allinstanceobjs.begin(), wave->Allinstanceobjs.end(),
                             [](const Ref<GameObject>& c) { return c && c->activeSelf(); });
    };
    ASSERT_EQ(wave->Allinstanceobjs.size(), 5u);
    // level() has already run two frames, so the three counts are taken at about 0.14, 1.64 and
    // 7.64 seconds: one cone, then two, then all five.
    program->runFor(0.1f, kPropsStep);
    EXPECT_EQ(shown(), 1);
    program->runFor(1.5f, kPropsStep);
    EXPECT_EQ(shown(), 2);
    program->runFor(6.0f, kPropsStep);
    EXPECT_EQ(shown(), 5);
}

TEST_F(ShippedProps, TheWalkerCrossesTheFinishLine) {
    GameObject& stage = level(29);
    // Emptied so that the search at the end can match only lines written during the walk, not ones
    // from loading the scene.
    Log::clear();
    program->runFor(22, kPropsStep);
    GameObject* walker = under(stage, "Spawner4");
    ASSERT_NE(walker, nullptr);
    const Vec3 at = walker->transform()->localPosition();
    // The position is local to the level's container, and the walker has 22 seconds, about 1100
    // frames, to reach x 5 and stay there.
    EXPECT_NEAR(at.x, 5, 0.2f) << "the walker stopped at the last point";
    EXPECT_TRUE(Log::contains("Board") || Log::contains("BonusPoint")) << "the line noted the walker";
}

} // namespace
