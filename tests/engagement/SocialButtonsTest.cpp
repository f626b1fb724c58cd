/*
 * Checks the rotation of four social network buttons, of which at most one shows at a time. Each
 * display step starts at the stored turn, skips networks already followed, shows the next one and
 * stores the position after it. The fixture tests drive a hand-built controller through the
 * preferences, and the launch test clicks a button in the real menu and waits for its coins.
 * Enabling the controller is itself a display step, so the order of activation and calls changes
 * which button is seen.
 */
#include <gtest/gtest.h>

#include "EngagementLaunch.h"
#include "ads/core/AdManager.h"
#include "ads/engagement/SocialBtnsController.h"
#include "game/session/StoreManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/services/SystemBrowser.h"

using namespace mk;

namespace {

// The index is the network's number throughout: it matches the button order in shown() and the
// numbers in the case table.
const char* const kUsed[4] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};

class SocialButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = program.world().create("SocialBtns");
        // Inactive during setup, so no display step runs before the four buttons are assigned and
        // no turn is stored yet.
        go->setActive(false);
        c = go->addComponent<SocialBtnsController>();
        for (Ref<GameObject>* b : {&c->FacebookBtn, &c->YoutubeBtn, &c->TwitterBtn, &c->InstagramBtn}) {
            GameObject* button = program.world().create("Btn");
            button->transform()->setParent(go->transform());
            *b = button;
        }
    }
    // The network whose button shows, -1 for none; only one may show.
    int shown() const {
        int which = -1;
        int count = 0;
        const Ref<GameObject>* buttons[4] = {&c->FacebookBtn, &c->YoutubeBtn, &c->TwitterBtn,
                                             &c->InstagramBtn};
        // activeSelf is read because the parent may be inactive, which would hide every button in
        // the hierarchy. Two or more visible buttons give -2, a value no case expects.
        for (int i = 0; i < 4; ++i)
            if ((*buttons[i])->activeSelf()) which = (++count, i);
        return count > 1 ? -2 : which;
    }
    test::TestProgram program;
    SocialBtnsController* c = nullptr;
};

TEST_F(SocialButtonsTest, EachDisplayStepShowsTheNextNetworkNotYetFollowed) {
    struct Case {
        std::vector<int> followed;
        int storedTurn; // -1: absent
        int shows;
        int storesTurn;
    };
    // With 0, 1 and 2 followed and turn 1, the step passes 1 and 2, shows 3 and stores 4. With 1,
    // 2 and 3 followed and turn 2, it runs off the end and comes round to 0. With all four
    // followed nothing shows and the turn stays 2.
    const Case cases[] = {
        {{}, -1, 0, 1},       {{}, 1, 1, 2},
        {{}, 3, 3, 4},        {{}, 4, 0, 1}, // past the end: from the first again
        {{0}, 0, 1, 2},       {{0, 1, 2}, 1, 3, 4},
        {{1, 2, 3}, 2, 0, 1}, {{0, 1, 2, 3}, 2, -1, 2},
    };
    for (const Case& k : cases) {
        Prefs::deleteAll();
        for (int n : k.followed) Prefs::setString(kUsed[n], "true");
        // A turn of -1 leaves the key out, which the first case shows to act like turn 0.
        if (k.storedTurn >= 0) Prefs::setInt("ScocialBtnType", k.storedTurn);
        c->GetBtnDisplay();
        EXPECT_EQ(shown(), k.shows) << "turn " << k.storedTurn << ", " << k.followed.size() << " followed";
        EXPECT_EQ(Prefs::getInt("ScocialBtnType", -1), k.storesTurn < 0 ? -1 : k.storesTurn);
    }
}

TEST_F(SocialButtonsTest, OpeningTheClosedControllerStepsTwiceEnablingItOtherwiseOnce) {
    // Enabling shows network 0 and stores 1; the rest of the call shows network 1 and stores 2.
    c->Open(); // enabling opens it once, then the call goes on
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(Prefs::getInt("ScocialBtnType"), 2);
    c->Close();
    EXPECT_FALSE(c->gameObject()->activeSelf());
    c->gameObject()->setActive(true);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(Prefs::getInt("ScocialBtnType"), 3);
}

// The shipped menu: a click follows the network, pays 2 s later and moves the turn on.
TEST(SocialButtonsLaunch, AFollowOpensTheNetworkPaysAndIsNeverShownAgain) {
    test::EngagementLaunch launch;
    launch.start();
    ASSERT_TRUE(launch.toMenu());
    launch.run(0.5f);
    SocialBtnsController* c = SocialBtnsController::instance.get();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->gameObject()->activeInHierarchy()) << "on the menu page";
    ASSERT_TRUE(c->FacebookBtn->activeSelf());
    // Read before the click, since the reward arrives only about two seconds later, while the
    // flag, the page and the next button follow at once.
    const int coins = StoreManager::GET_COINS();
    c->FacebookBtnClick();
    EXPECT_EQ(Prefs::getString("FacebookUsed"), "true");
    EXPECT_EQ(SystemBrowser::opened().back(), "https://marksman.example/facebook");
    EXPECT_TRUE(c->YoutubeBtn->activeSelf());
    launch.run(2.2f);
    EXPECT_EQ(StoreManager::GET_COINS(), coins + c->FBRewardCoins);

    // Three networks are left, so six steps make two full rounds and the turn passes Facebook's
    // place more than once.
    for (int i = 0; i < 6; ++i) {
        c->GetBtnDisplay();
        EXPECT_FALSE(c->FacebookBtn->activeSelf()) << i;
    }
    AdManager::instance->HideSocialBtns();
    EXPECT_FALSE(c->gameObject()->activeSelf());
    AdManager::instance->ShowSocialBtns();
    EXPECT_TRUE(c->gameObject()->activeSelf());
}

} // namespace
