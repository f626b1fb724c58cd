// Pages that move while a player looks at them: the first scene's wait, the pages' entrances,
// the complete page's stars and coins, a button's plate under the finger.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "content/bots/ScreenFinger.h"
#include "content/screens/CoinsEarnedCount.h"
#include "content/screens/PageEntrance.h"
#include "content/screens/UiKit.h"
#include "game/session/UIcontrol.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/services/Settings.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AllocationCounter.h"
#include "support/LoopbackServer.h"
#include "ui/pages/LevelCompletePage.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/SettingPage.h"
#include "ui/pages/UIManager.h"

using namespace mk;

namespace {

// Runs the shipped game frame by frame and measures what moves on its pages: positions, scales,
// alphas and label text read between frames. Each test makes its own ShippedGame, and all but the
// first go through launch() before they reach a page by way of UIcontrol::Obj or UIManager::Obj.
// Both PageEntrance tests hand their pages to expectEntrance, which takes the opening as a
// callback because it needs the resting values first. LevelStarCount is static, so it is set
// before the complete page opens.
TEST(LoadingShuttle, SweepsTheTrackWhileTheFirstSceneWaitsAndIsGoneOnceTheMenuIsUp) {
    // A launch after the first (a first launch's wait is the welcome page) whose documents do not
    // come: the first scene waits its 4 s for them.
    test::RawServer host(test::RawServer::Mode::Silent);
    // Declared after the host, so it is destroyed first and the server outlives the game that
    // talks to it.
    test::ShippedGame game;
    // These three values go in before boot(), so the first scene already finds them when it
    // starts.
    Prefs::setString("IsGotWelcomeGift", "true");
    Settings::set("network", "online");
    Settings::set("config-host", host.url());
    game.program->boot();
    game.frames(2);
    GameObject* block = game.program.world().find("Shuttle");
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->activeInHierarchy()) << "the wait shows nothing moving";
    const auto* rt = static_cast<const RectTransform*>(block->transform());
    float least = rt->anchoredPosition().x, most = least;
    for (int i = 0; i < 60; ++i) {
        game.frames(1);
        least = std::min(least, rt->anchoredPosition().x);
        most = std::max(most, rt->anchoredPosition().x);
    }
    EXPECT_GT(most - least, 400.0f) << "it crossed most of the track in a second";
    // About one second of the 4 s wait went by in the loop above, so a limit of 5 s leaves room to
    // spare.
    ASSERT_TRUE(game.until([&] { return game.scene() == "UI"; }, 5.0f));
    game.frames(1);
    EXPECT_FALSE(block->activeInHierarchy());
}

TEST(StarPopIn, TheCompletePagesStarsComeUpOneAfterTheOther) {
    test::ShippedGame game;
    ASSERT_TRUE(game.launch());
    ASSERT_TRUE(game.pressPlay());
    UIcontrol* c = UIcontrol::Obj.get();
    ASSERT_NE(c, nullptr);
    auto* page = dynamic_cast<LevelCompletePage*>(c->_levelcompletepage.get());
    ASSERT_NE(page, nullptr);
    UIcontrol::LevelStarCount = 3;
    page->Open();
    const auto size = [&](std::size_t i) { return page->Stars[i]->transform()->localScale().x; };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(size(i), 0.01f) << "up before its turn";
        // The wait ends on the way to full size, not at rest, which is why the exact size of 1 is
        // checked only after 30 more frames.
        ASSERT_TRUE(game.until([&] { return size(i) > 0.99f; }, 1.0f));
        // The last star has no successor; without this bound, size(3) would read a star this test
        // does not cover.
        if (i + 1 < 3) {
            EXPECT_LT(size(i + 1), 0.01f) << "the next one came with it";
        }
    }
    game.frames(30);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(size(i), 1) << "settled at its size";
}

// Watches one page come in: `button` (a control on it) rises from below to where it rests, the
// dimming fades up to its own alpha, all on unscaled time, and nothing is left out of place.
void expectEntrance(test::ShippedGame& game, GameObject* page, const std::string& button,
                    const std::function<void()>& open) {
    SCOPED_TRACE(page->name());
    auto* entrance = page->getComponent<content::PageEntrance>();
    ASSERT_NE(entrance, nullptr) << "the page comes in with no motion";
    auto* control = static_cast<RectTransform*>(page->transform()->find(button));
    ASSERT_NE(control, nullptr) << button;
    const Graphic* dim = page->getComponent<Graphic>();
    ASSERT_NE(dim, nullptr);
    // Alpha and position must be read before open(), which changes both. Whatever stands there now
    // is taken as the rest, so a page that was closed halfway through an entrance has to be back
    // in place by this point.
    const float ownAlpha = dim->color().a;
    const Vec2 rest = control->anchoredPosition();
    Time::setTimeScale(0); // pages open over a stopped game
    open();
    ASSERT_TRUE(page->activeInHierarchy());
    // With an own alpha of 0.6, the dimming has to be below 0.3 right after opening, before a
    // single frame has run.
    EXPECT_LT(dim->color().a, ownAlpha * 0.5f) << "the dimming came at once";
    float last = control->anchoredPosition().y;
    // A rise of zero means the page only fades, so there is no lower start to look for. With a
    // rise of 200 and a rest at y = 100, the control must start below 0.
    if (entrance->rise > 0) {
        EXPECT_LT(last, rest.y - entrance->rise * 0.5f) << "already in place as it opened";
    }
    int frames = 0;
    // The cap of 60 frames lets an entrance that never finishes fail the check after the loop
    // instead of hanging the test.
    while (entrance->playing() && frames < 60) {
        game.frames(1);
        ++frames;
        // Equal heights pass, so the control may hold still for some frames, but an easing that
        // overshoots and settles back would fail here.
        EXPECT_GE(control->anchoredPosition().y, last) << "it went back down at frame " << frames;
        last = control->anchoredPosition().y;
    }
    EXPECT_FALSE(entrance->playing()) << "still coming in after a second";
    EXPECT_GE(frames, 5) << "over in a blink";
    // Position is compared exactly, so the entrance has to end on the resting value itself, not
    // merely close to it.
    EXPECT_EQ(control->anchoredPosition().x, rest.x);
    EXPECT_EQ(control->anchoredPosition().y, rest.y) << "it rests elsewhere than it was laid out";
    EXPECT_FLOAT_EQ(dim->color().a, ownAlpha);
    Time::setTimeScale(1);
}

TEST(PageEntrance, TheLevelScenesPagesComeInOverAStoppedGameAndRestWhereTheyWereLaidOut) {
    test::ShippedGame game;
    ASSERT_TRUE(game.launch());
    ASSERT_TRUE(game.pressPlay());
    UIcontrol* c = UIcontrol::Obj.get();
    ASSERT_NE(c, nullptr);
    Page* complete = c->_levelcompletepage.get();
    Page* fail = c->_levelfailpage.get();
    ASSERT_TRUE(complete && fail && c->Pauseset);
    expectEntrance(game, c->Pauseset.get(), "Resume", [&] { c->Showpauseset(); });
    c->Hidepauseset();
    expectEntrance(game, fail->gameObject(), "Retry", [&] { fail->Open(); });
    // closed on its way in and opened again: it comes in from the same rest
    Time::setTimeScale(0);
    fail->Close();
    fail->Open();
    // Three frames are fewer than the five expectEntrance demands of an entrance, so the Close()
    // that follows cuts this one off midway.
    game.frames(3);
    fail->Close();
    expectEntrance(game, fail->gameObject(), "Home", [&] { fail->Open(); });
    fail->Close();
    UIcontrol::LevelStarCount = 3;
    expectEntrance(game, complete->gameObject(), "Next", [&] { complete->Open(); });
}

TEST(PageEntrance, TheMenusPagesComeInToo) {
    test::ShippedGame game;
    ASSERT_TRUE(game.launch());
    UIManager* manager = UIManager::Obj.get();
    ASSERT_NE(manager, nullptr);
    // Pairs a page object with the UIManager method that shows it. The object is needed apart from
    // the method because expectEntrance reads its components before the page is shown.
    struct Case {
        GameObject* page;
        const char* button;
        void (UIManager::*show)();
    };
    const Case cases[] = {
        {manager->_settingpage->gameObject(), "Back", &UIManager::ShowSettingPage},
        {manager->_levelselectionpage->gameObject(), "Back", &UIManager::ShowLevelSelectionPage},
        {manager->_upgradepage->gameObject(), "Back", &UIManager::ShowUpgradePage},
    };
    for (const Case& k : cases) {
        expectEntrance(game, k.page, k.button, [&] { (manager->*k.show)(); });
        game.frames(60);
    }
}

TEST(CoinsEarnedCount, TheCompletePageCountsUpToWhatTheLevelPaidWithoutAllocating) {
    test::ShippedGame game;
    ASSERT_TRUE(game.launch());
    ASSERT_TRUE(game.pressPlay());
    UIcontrol* c = UIcontrol::Obj.get();
    ASSERT_NE(c, nullptr);
    Page* page = c->_levelcompletepage.get();
    ASSERT_NE(page, nullptr);
    UIcontrol::LevelStarCount = 2;
    page->Open();
    auto* count = page->getComponentInChildren<content::CoinsEarnedCount>();
    ASSERT_NE(count, nullptr) << "no coins-earned line";
    const Text* label = count->label.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "+0");
    const int paid = UIcontrol::levelCoins(UIcontrol::Levelselected);
    // Above 1000 the label needs a thousands separator, so the text check at the end covers that
    // too.
    ASSERT_GT(paid, 1000);
    std::vector<int> seen;
    long made = 0;
    // onUpdate() is called directly here, on top of whatever the frame runs, so the count may
    // advance more than once per pass and its pace is not what this loop measures.
    for (int i = 0; i < 120; ++i) {
        // the frame itself may allocate for others (an ad network's answer): count the step alone
        made += test::AllocationCounter::during([&] { count->onUpdate(); });
        game.frames(1);
        // Only changes are kept: readings of 0, 0, 40, 40, 90 leave three entries. The size
        // therefore counts distinct steps, and the last entry is the latest value shown.
        if (seen.empty() || seen.back() != count->shown()) seen.push_back(count->shown());
    }
    EXPECT_EQ(made, 0) << "the count allocated on its way up";
    ASSERT_GE(seen.size(), 10u) << "it jumped instead of counting";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), paid);
    // Unlike the check against paid, this literal is tied to a payout of 1050 and has to be edited
    // if the level's coins change.
    EXPECT_EQ(label->text(), "+1,050");
}

TEST(PressedPlate, ALabelGoesDownWithThePlateUnderTheFingerAndBackWithIt) {
    test::ShippedGame game;
    ASSERT_TRUE(game.launch());
    UIManager* manager = UIManager::Obj.get();
    ASSERT_NE(manager, nullptr);
    GameObject* settings = content::ScreenFinger::findButton(manager->_menupage->gameObject(), "Settings");
    ASSERT_NE(settings, nullptr);
    const Text* label = content::UiKit::labelOf(settings);
    ASSERT_NE(label, nullptr);
    const auto* words = static_cast<const RectTransform*>(label->transform());
    const auto* plate = static_cast<const RectTransform*>(settings->transform());
    // Kept by value before the touch, so it still holds the raised position once the label has
    // moved.
    const Rect raised = words->screenRect();
    const Vec2 at = plate->screenRect().center();
    InputDriver::touchBegin(0, at);
    // A frame has to run after each touch call before the label's new place is read.
    game.frames(1);
    const Rect held = words->screenRect();
    // Screen y grows upward, so going down means a smaller y: from 500 the label must drop below
    // 499.
    EXPECT_LT(held.y, raised.y - 1) << "the words stayed up as the plate went in";
    EXPECT_EQ(held.x, raised.x);
    InputDriver::touchEnd(0, at);
    game.frames(1);
    EXPECT_EQ(words->screenRect().y, raised.y) << "the words did not come back up";
}

} // namespace
