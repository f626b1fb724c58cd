/*
 * Drives level 1 through the screen alone and reads the outcome from the game's own shared state.
 * Both tests start from the fixture, which launches the game and presses Play, and both wait for
 * the tutorial's first help before touching the rifle. One shoots all three targets and follows
 * ammunition, score, coins and the unlocked level; the other takes a single shot and samples the
 * HUD and the bullet's streak in each frame of the hit camera.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "content/scenes/Install.h"
#include "content/scenes/ThemeScene.h"
#include "game/session/LevelTarget.h"
#include "game/session/Levelshandler.h"
#include "game/session/StoreManager.h"
#include "game/session/Tutorialscript.h"
#include "game/session/UIcontrol.h"
#include "game/session/UpdateMyCoins.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Bullethitscript.h"
#include "game/weapons/BulletDummy.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Figure.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestProgram.h"
#include "ui/pages/LevelCompletePage.h"

using namespace mk;

namespace {

// A player who only has the screen and a finger: boots the game, plays level 1 shot by
// shot through touches, finding each target where the main camera draws it.
class LevelOne : public ::testing::Test {
protected:
    test::ShippedGame game;
    // A shorthand for the game's own program; members are built in declaration order, so it must
    // stay below game.
    test::TestProgram& program = game.program;

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on being
        // in the level's scene.
        ASSERT_TRUE(game.launch());
        // The first Play of a launch goes straight into the highest unlocked level.
        ASSERT_TRUE(game.pressPlay());
        ASSERT_EQ(game.scene(), content::ThemeScene::kName);
    }
    void frames(int n) { game.frames(n); }
    template <class Done> bool until(Done done, float limit) { return game.until(done, limit); }
    void aimAndFire(Vec3 point) { game.aimAndFire(point); }
};

TEST_F(LevelOne, APlayerShootsEveryTargetByTouchAndTheLevelCompletesWithItsCoins) {
    World& w = program.world();
    auto* handler = w.findComponent<Levelshandler>();
    ASSERT_NE(handler, nullptr);
    GameObject* level = nullptr;
    std::vector<std::string> staged;
    // Names are collected in container order, so the comparison below checks the order of the
    // levels as well as which are there. Only LEVEL1 may be active.
    for (auto& c : handler->Alllevelscontainer) {
        staged.push_back(c->name());
        EXPECT_EQ(c->activeSelf(), c->name() == "LEVEL1") << c->name();
        if (c->name() == "LEVEL1") level = c.get();
    }
    std::vector<std::string> expected;
    for (int n : content::ThemeScene::levelsOf(content::ThemeScene::kName))
        expected.push_back("LEVEL" + std::to_string(n));
    EXPECT_EQ(staged, expected);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(LevelTarget::instance);
    EXPECT_EQ(UIcontrol::targetScore, 30);
    ASSERT_TRUE(Tutorialscript::Obj);

    std::vector<AIBasescript*> targets;
    level->getComponentsInChildren(targets);
    ASSERT_EQ(targets.size(), 3u);
    // Taken before the first shot so that the check at the end sees only what this level paid,
    // whatever the player already had.
    const int coinsBefore = StoreManager::GET_COINS();

    // the intro, the first reload, then the tutorial's first help
    ASSERT_TRUE(until([] { return Tutorialscript::Obj && Tutorialscript::Obj->count == 1; }, 12.0f));
    auto* page = dynamic_cast<LevelCompletePage*>(UIcontrol::Obj->_levelcompletepage.get());
    ASSERT_NE(page, nullptr);
    // The bullet's object is inactive between shots, which the wait after each shot relies on, so
    // the search has to take in inactive objects.
    BulletDummy* bullet = w.find("MainPlayer")->getComponentInChildren<BulletDummy>(true);
    ASSERT_NE(bullet, nullptr);

    int shots = 0;
    for (AIBasescript* target : targets) {
        SCOPED_TRACE(target->gameObject()->name());
        Bullethitscript* part = target->gameObject()->getComponentInChildren<Bullethitscript>();
        ASSERT_NE(part, nullptr);
        aimAndFire(part->transform()->position());
        // A failed ASSERT within aimAndFire returns only from there, so the loop must not go on to
        // wait for a shot that never left.
        if (HasFatalFailure()) return;
        ++shots;
        ASSERT_TRUE(until([&] { return target->Maximumshots <= 0; }, 6.0f)) << "the shot missed";
        // the hit camera follows the bullet home, then the rifle reloads
        ASSERT_TRUE(until(
            [&] {
                // Once the level is finished the wait ends at once: after the last target the
                // rifle need not get ready again.
                return UIcontrol::Levelfinished ||
                       (!bullet->gameObject()->activeInHierarchy() &&
                        !genericShooter::myScript->reloading() && !playercontroller::Showinghitcamera);
            },
            8.0f));
        // The count stood at 1 before this shot, so the tutorial has to move on by at least three
        // steps.
        if (shots == 1) {
            EXPECT_GE(Tutorialscript::Obj->count, 4) << "the tutorial followed the first shot";
        }
    }
    ASSERT_TRUE(until([&] { return page->isOpen(); }, 6.0f)) << "the level complete page never opened";
    EXPECT_GE(UIcontrol::Score, 30);
    // The reward is a base plus a share for each level number, so level 1 pays the base and one
    // share.
    EXPECT_EQ(StoreManager::GET_COINS() - coinsBefore,
              UIcontrol::kLevelCoinsBase + UIcontrol::kLevelCoinsPerLevel * 1);
    ASSERT_TRUE(UpdateMyCoins::Obj);
    EXPECT_EQ(UpdateMyCoins::Obj->CoinsTxt->text(), Figure::grouped(StoreManager::GET_COINS()))
        << "the counter shows them";
    // The default of 0 makes a missing entry fail too.
    EXPECT_GE(Prefs::getInt("LEVELSUNLOCK", 0), 2) << "the page unlocked the next level";
    // Each shot costs one bullet. With three targets and one shot apiece, three are gone from the
    // level's supply.
    EXPECT_EQ(genericShooter::myScript->currentammo, LevelTarget::instance->NumberOfBullets - shots);
    EXPECT_EQ(genericShooter::myScript->Bulletshells.size(), static_cast<std::size_t>(shots))
        << "a case per shot";
}

// What the HUD says and hides during a shot: the targets still standing, the bullet's streak
// flying in, and the hit camera's view left clear of the HUD until it hands back.
TEST_F(LevelOne, TheHudCountsTargetsDownAndStandsAsideWhileTheHitCameraWatches) {
    World& w = program.world();
    ASSERT_TRUE(until([] { return Tutorialscript::Obj && Tutorialscript::Obj->count == 1; }, 12.0f));
    GameObject* label = w.find("TargetsLeft");
    ASSERT_NE(label, nullptr);
    const Text* left = label->getComponent<Text>();
    EXPECT_EQ(left->text(), "TARGETS LEFT: 3");
    EXPECT_EQ(w.find("Magazine")->getComponent<Text>()->text(), "") << "a sniper rifle has no magazine";
    // The width on screen serves as the sign of whether the HUD is shown: 0 while it stands aside,
    // and the width measured here once it is back.
    const auto* score = static_cast<const RectTransform*>(UIcontrol::Obj->Targettext->transform());
    const float shown = score->screenRect().width;
    ASSERT_GT(shown, 0);
    auto* trail = w.find("MainPlayer")->getComponentInChildren<TrailRenderer>(true);
    ASSERT_NE(trail, nullptr);

    AIBasescript* target = UIcontrol::Obj->AllAIproperties.front().get();
    // Held as a Ref so that the test can ask, after the wait, whether the board still exists
    // before searching it for marks.
    const Ref<GameObject> struck = target->gameObject();
    aimAndFire(target->gameObject()->getComponentInChildren<Bullethitscript>()->transform()->position());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(until([] { return playercontroller::Showinghitcamera; }, 1.0f));
    // already in the frame the shot went off, though that came after the HUD's own look
    std::size_t streak = 0;
    // Starts from this frame and is only ever narrowed in the wait, so a single frame with the HUD
    // visible leaves it false for good.
    bool hudAway = score->screenRect().width == 0;
    ASSERT_TRUE(until(
        [&] {
            // Leaves before measuring, so the frame in which the camera hands back, when the HUD
            // may return, does not count against it.
            if (!playercontroller::Showinghitcamera) return true;
            // Keeps the longest streak seen, because the trail may already have faded by the time
            // the camera hands back.
            streak = std::max(streak, trail->pointCount());
            hudAway = hudAway && score->screenRect().width == 0;
            return false;
        },
        4.0f));
    EXPECT_GE(streak, 3u) << "the bullet flew in with no streak behind it";
    EXPECT_TRUE(hudAway) << "the HUD showed over the hit camera's view";
    // The HUD gets two frames to come back and to show the new count.
    frames(2);
    EXPECT_FLOAT_EQ(score->screenRect().width, shown) << "the HUD is back";
    EXPECT_EQ(left->text(), "TARGETS LEFT: 2");
    // the bullet's mark went down on the board as a mark, not as a black board of its own
    ASSERT_TRUE(struck);
    // Inactive renderers are included, so a mark is found even if the board it lies on has been
    // switched off.
    std::vector<MeshRenderer*> drawn;
    struck->getComponentsInChildren(drawn, true);
    int marks = 0;
    for (const MeshRenderer* r : drawn)
        if (r->gameObject()->name() == "Mark") {
            // The scale is taken in world units, so a mark stretched by the board it hangs from
            // would fail even if its own scale were small.
            ++marks;
            EXPECT_LT(r->transform()->lossyScale().x, 0.1f);
        }
    EXPECT_GE(marks, 1) << "no mark where the bullet struck";
}

} // namespace
