/*
 * Opens the sandbox ad card over the menu and over a level, and checks that its close cross keeps
 * clear of the game's own buttons. One test compares screen rectangles, the other taps the cross
 * twice and looks for side effects. The fixture launches the whole game, and both tests find the
 * card through its static instance.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/session/StoreManager.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/input/InputDriver.h"
#include "platform/services/OverlayService.h"
#include "platform/services/SandboxAdScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace mk;

namespace {

// The cast is unchecked: go has to be a UI object, whose transform is a RectTransform.
Rect screenRectOf(GameObject* go) {
    return static_cast<RectTransform*>(go->transform())->screenRect();
}

// Rectangles that only share an edge do not overlap: with a from 0 to 10 and b from 10 to 20, the
// test 10 < 10 fails.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

struct AdCard : ::testing::Test {
    test::ShippedGame game;
    void SetUp() override { ASSERT_TRUE(game.launch()); }
    static SandboxAdScreen& card() { return *SandboxAdScreen::instance.get(); }
    Rect cross() { return screenRectOf(card().CloseButton.get()); }
    // Every button of the scenes' pages, shown or not, except the card's own and those of the
    // other full-screen ads (a house video), which are never up together with the card.
    std::vector<std::string> buttonsUnderTheCross() {
        std::vector<std::string> found;
        const Rect c = cross();
        std::vector<Button*> buttons;
        const int ads = OverlayService::sortingOrder(OverlayService::Layer::Video);
        for (GameObject* root : game.program.world().roots()) {
            if (const Canvas* canvas = root->getComponent<Canvas>(); canvas && canvas->sortingOrder() >= ads)
                continue;
            buttons.clear();
            root->getComponentsInChildren(buttons, true);
            for (Button* b : buttons) {
                GameObject* go = b->gameObject();
                if (go->transform()->isChildOf(card().Overlay->transform())) continue;
                if (overlaps(screenRectOf(go), c)) found.push_back(go->name());
            }
        }
        return found;
    }
};

TEST_F(AdCard, ItsCloseCrossSitsOverNoControlOfTheMenuOrOfALevel) {
    EXPECT_EQ(buttonsUnderTheCross(), std::vector<std::string>{}) << "on the menu";
    ASSERT_TRUE(game.pressPlay());
    EXPECT_EQ(buttonsUnderTheCross(), std::vector<std::string>{}) << "in a level";
}

TEST_F(AdCard, ADoubleTapOnItsCloseOverALevelClosesItAndTouchesNothingBeneath) {
    ASSERT_TRUE(game.pressPlay());
    ASSERT_EQ(Prefs::getString(StoreManager::ISPLAYING_SOUND), "true");
    // The second tap comes 2, 8 or 20 frames after the first is lifted, so it lands at different
    // moments after the card has closed.
    for (int gap : {2, 8, 20}) {
        ASSERT_TRUE(card().open(this, "TestNetwork", false, 0.2f, 0, {}));
        ASSERT_TRUE(game.until([] { return card().canClose(); }, 2.0f));
        game.frames(1);
        // The centre is read once, while the card is up, because the second tap goes to the same
        // spot after the first has closed the card.
        const Vec2 at = cross().center();
        for (int tap = 0; tap < 2; ++tap) {
            InputDriver::touchBegin(0, at);
            game.frames(1);
            InputDriver::touchEnd(0, at);
            game.frames(gap);
        }
        EXPECT_FALSE(card().showing());
        EXPECT_FALSE(OverlayService::current().anyOpen());
        EXPECT_EQ(Prefs::getString(StoreManager::ISPLAYING_SOUND), "true") << gap << " frames between taps";
        game.frames(40);
    }
}

} // namespace
