/*
 * Walks a player through the tutorial of level 1 and checks which help panel is shown after which
 * action. The fixture builds the display, a Tutorialscript with five hidden panels and the gun
 * rig, in that order. The test then alternates touches and waiting times, comparing the step
 * counter with the visible panel. A separate test covers another level, where the tutorial
 * deactivates itself.
 */
#include <gtest/gtest.h>

#include "game/session/Tutorialscript.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/genericShooter.h"
#include "gamesupport/LevelHud.h"
#include "gamesupport/RigFixture.h"
#include "platform/input/InputDriver.h"

using namespace mk;

namespace {

class Tutorial : public test::RigTest {
protected:
    test::LevelHud hud;
    Tutorialscript* tutorial = nullptr;
    std::vector<GameObject*> panels;

    void SetUp() override {
        // Must come before the component is added: with level 2 it switches its object off at
        // once, as the last test shows.
        UIcontrol::Levelselected = 1;
        hud = test::LevelHud::build(program.world());
        {
            World::ConstructionScope scope(program.world());
            tutorial = program.world().create("Tutorial")->addComponent<Tutorialscript>();
            for (int i = 0; i < 5; ++i) {
                GameObject* panel = program.world().create("Help" + std::to_string(i));
                panel->setActive(false);
                panels.push_back(panel);
                tutorial->Allobjects.push_back(panel);
            }
        }
        buildRig(); // the intro ends with the reload; the first help comes 2 s later
    }
    // Gives the lowest active index, or -1 when none is active; a second panel left on would go
    // unnoticed.
    int shownPanel() const {
        for (std::size_t i = 0; i < panels.size(); ++i)
            if (panels[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(Tutorial, TheGunWaitsForTheFirstHelpThenTheStepsFollowThePlayer) {
    EXPECT_EQ(tutorial->count, 0);
    shootByTouch(); // before the first help: neither raise nor shot
    EXPECT_EQ(rig.gun->currentammo, 20);
    EXPECT_FALSE(rig.gun->Loadgunnow);
    seconds(1.0f);
    EXPECT_EQ(tutorial->count, 1);
    // While the player is led, the count runs one ahead of the panel: 1 shows panel 0, 2 shows 1
    // and 3 shows 2.
    EXPECT_EQ(shownPanel(), 0);

    Vec2 c = screenCentre();
    InputDriver::touchBegin(0, c);
    frames(1);
    seconds(1.1f);
    EXPECT_EQ(tutorial->count, 2); // ready
    EXPECT_EQ(shownPanel(), 1);
    // 80 pixels is beyond the 50 that the drag step requires.
    InputDriver::touchMove(0, {c.x + 80, c.y});
    frames(2);
    EXPECT_EQ(tutorial->count, 3); // dragged the aim
    EXPECT_EQ(shownPanel(), 2);
    InputDriver::touchEnd(0, {c.x + 80, c.y});
    frames(1);
    EXPECT_EQ(rig.gun->currentammo, 19);
    EXPECT_EQ(tutorial->count, 4);
    EXPECT_EQ(shownPanel(), -1);
    // From here no touch is needed: the last two panels come and go by time alone.
    seconds(2.05f);
    EXPECT_EQ(shownPanel(), 3);
    seconds(3.0f);
    EXPECT_EQ(shownPanel(), 4);
    seconds(3.0f);
    EXPECT_EQ(shownPanel(), -1);
}

TEST(TutorialOutsideLevelOne, SwitchesItselfOff) {
    test::TestProgram program;
    UIcontrol::Levelselected = 2;
    auto* t = program.world().create("Tutorial")->addComponent<Tutorialscript>();
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_EQ(Tutorialscript::Obj.get(), nullptr);
}

} // namespace
