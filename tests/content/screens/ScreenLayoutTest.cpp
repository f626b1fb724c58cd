/*
 * Launches the shipped game, opens its pages, popups and HUD, and audits each one's layout at five
 * window sizes. The shared fixture owns the running game and the auditor, and its helper does the
 * common work: switch a root object on, let frames pass, then resize and measure. Tests reach the
 * objects through static handles such as UIManager::Obj and UIcontrol::Obj, so these are read only
 * after the launch, and the level's after play is pressed. The helper leaves its root switched on,
 * so a test closes a popup itself before moving on. The later tests use the same fixture for
 * narrower checks: the scope mask, the HUD behind an outcome page, and the look of the service
 * buttons.
 */
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "ads/engagement/Dailyrewardscript.h"
#include "ads/engagement/ExitPopHandler.h"
#include "ads/engagement/WelcomePageHandler.h"
#include "content/bots/ScreenFinger.h"
#include "game/session/AddBullets.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/LayoutAudit.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/services/SandboxAdScreen.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/pages/LevelCompletePage.h"
#include "ui/pages/LevelFailPage.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/SettingPage.h"
#include "ui/pages/UIManager.h"
#include "ui/pages/UpgradePage.h"
#include "ui/pages/Watchvideoupgradescript.h"

using namespace mk;

namespace {

// The name is used only in failure messages; the audit works from width and height, in pixels.
struct Window {
    const char* name;
    int width, height;
};
// 4:3, the reference 16:9, a phone held sideways, 21:9, and the smallest window we support
constexpr Window kWindows[] = {{"4:3", 1024, 768},
                               {"16:9", 1280, 720},
                               {"2400x1080", 2400, 1080},
                               {"21:9", 2520, 1080},
                               {"1024x600", 1024, 600}};

// Overload resolution prefers this plain function to the template below, so a handle that already
// holds a GameObject is returned as it is, with no gameObject() call.
GameObject* objectOf(const Ref<GameObject>& r) {
    return r.get();
}
// An empty handle becomes nullptr here, which expectLaidOut then reports under the page's name
// instead of the test crashing on it.
template <class C> GameObject* objectOf(const Ref<C>& r) {
    return r ? r->gameObject() : nullptr;
}

// The shipped scenes as a player meets them; each page, popup and HUD is checked in every window.
class ScreenLayout : public ::testing::Test {
protected:
    test::ShippedGame game;
    test::LayoutAudit audit;

    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // against a game that did not launch.
    void SetUp() override { ASSERT_TRUE(game.launch()); }
    // The window size is set through a static call and is not part of the fixture's game, so it is
    // put back here too, for tests that stop in the middle of a window loop.
    void TearDown() override { Screen::setSize(1280, 720); }

    /// Lets entrance effects settle, then audits `root` in each window. A page that dims what
    /// is under it must dim all of the window.
    void expectLaidOut(const std::string& state, GameObject* root, bool backdrop = true) {
        // ASSERT_* returns from this helper only, not from the calling test. The caller carries on
        // with its next page, so one missing or self-closing page does not hide the results of the
        // others.
        ASSERT_NE(root, nullptr) << state;
        root->setActive(true);
        game.frames(75);
        // Checked after the 75 frames because a page may switch itself off, or sit under an
        // inactive parent; measuring it then would say nothing about what a player sees.
        ASSERT_TRUE(root->activeInHierarchy()) << state << " closed by itself";
        for (const Window& win : kWindows) {
            Screen::setSize(win.width, win.height);
            // One frame at the new size comes before measuring, so that the layout is read after
            // an update and not as it stood for the previous window.
            game.frames(1);
            std::vector<std::string> found = audit.problems(root);
            if (backdrop) {
                // The cast needs a root that carries a RectTransform, so pass only UI objects when
                // backdrop is true.
                const Rect r = static_cast<RectTransform*>(root->transform())->screenRect();
                // Each edge may fall short by half a pixel to allow for rounding. At 1024x768 the
                // left edge may be at 0.5 at most and the right edge must reach at least 1023.5.
                if (r.x > 0.5f || r.y > 0.5f || r.xMax() < win.width - 0.5f || r.yMax() < win.height - 0.5f)
                    found.push_back(test::LayoutAudit::pathOf(root) + " does not cover the window");
            }
            std::string list;
            for (const std::string& p : found) list += "\n  " + p;
            // EXPECT and not ASSERT, so the loop goes on and a single run lists the problems of
            // all five windows.
            EXPECT_TRUE(found.empty())
                << state << " at " << win.name << " (" << win.width << "x" << win.height << "):" << list;
        }
        // The next page's entrance then settles at 1280x720 again, not at the last window of the
        // table.
        Screen::setSize(1280, 720);
        game.frames(1);
    }
};

TEST_F(ScreenLayout, MenuPagesAndPopupsFitEveryWindow) {
    UIManager* manager = UIManager::Obj.get();
    ASSERT_NE(manager, nullptr);
    expectLaidOut("the menu", objectOf(manager->_menupage));
    manager->ShowLevelSelectionPage();
    expectLaidOut("level selection", objectOf(manager->_levelselectionpage));
    manager->ShowUpgradePage();
    expectLaidOut("the upgrade page", objectOf(manager->_upgradepage));
    UpgradePage* upgrade = UpgradePage::instance.get();
    ASSERT_NE(upgrade, nullptr);
    upgrade->Next(); // a locked gun: its price and the video button
    expectLaidOut("the upgrade page on a locked gun", objectOf(manager->_upgradepage));
    expectLaidOut("the free gun popup", objectOf(upgrade->Unlockpopup));
    // The popup is a separate object that the audit left on, so it is closed by hand before the
    // settings are opened.
    upgrade->Unlockpopup->setActive(false);
    manager->ShowSettingPage();
    expectLaidOut("the settings", objectOf(manager->_settingpage));
    SettingPage* settings = manager->_settingpage.get();
    // The last argument drops the demand to cover the window: this panel is checked for layout
    // problems only.
    expectLaidOut("the privacy panel", objectOf(settings->PrivacyBox), false);
    settings->PrivacyBox->setActive(false);
    expectLaidOut("the ad card", objectOf(SandboxAdScreen::instance->Overlay));
    SandboxAdScreen::instance->Overlay->setActive(false);
}

TEST_F(ScreenLayout, TheWelcomeDailyRewardAndExitPopupsFitEveryWindow) {
    WelcomePageHandler* welcome = WelcomePageHandler::instance.get();
    ASSERT_NE(welcome, nullptr);
    expectLaidOut("the welcome page", welcome->gameObject());
    welcome->gameObject()->setActive(false);
    Dailyrewardscript* daily = Dailyrewardscript::Obj.get();
    ASSERT_NE(daily, nullptr);
    // One pass for each entry in Rewardpopuptypes. The popup is switched off at the end of a pass
    // so that the next call opens it afresh.
    for (std::size_t k = 0; k < daily->Rewardpopuptypes.size(); ++k) {
        daily->EnableDailyrewardpopup();
        game.frames(160); // its buttons come after 3 s
        expectLaidOut("the daily reward popup, look " + std::to_string(k + 1), daily->gameObject());
        daily->gameObject()->setActive(false);
    }
    ExitPopHandler* exit = ExitPopHandler::instance.get();
    ASSERT_NE(exit, nullptr);
    // Has to be set before backPressed(), which is expected to choose the in-game popup because of
    // it.
    Settings::set("network", "offline");
    exit->backPressed(); // offline: the game's own question
    // expectLaidOut switches its root on by itself, so it would pass even if backPressed() had
    // opened nothing. This flag is what proves that the back press led here.
    ASSERT_TRUE(exit->isNativeExtiOpened);
    expectLaidOut("the exit popup", objectOf(exit->ExitInNoNet));
}

// Each gun kind has its own controls on the level's HUD.
class LevelLayout : public ScreenLayout, public ::testing::WithParamInterface<int> {};

TEST_P(LevelLayout, HudPagesAndPopupsFitEveryWindow) {
    // Static, and set before play is pressed so that the level starts with the gun under test.
    playercontroller::Gunindexvalue = GetParam();
    ASSERT_TRUE(game.pressPlay());
    game.frames(300); // the intro ends and the controls come up
    UIcontrol* c = UIcontrol::Obj.get();
    ASSERT_NE(c, nullptr);
    // Goes up to the parent of Allcontrols, so that the audit takes in whatever else hangs beside
    // the controls.
    GameObject* hud = c->Allcontrols->transform()->parent()->gameObject();
    expectLaidOut("the HUD", hud);
    expectLaidOut("the pause page", objectOf(c->Pauseset));
    c->Hidepauseset();
    // The offer is optional: with no instance in the level this part is passed over without a
    // failure.
    if (Watchvideoupgradescript* offer = Watchvideoupgradescript::Obj.get())
        for (const Ref<GameObject>& layout : offer->Rewardpopuptypes) {
            // The audit's root is the whole offer, so each layout is switched on for its own pass
            // and off again after it; otherwise earlier layouts would be measured together with
            // the later ones.
            layout->setActive(true);
            expectLaidOut("the gun offer " + layout->name(), offer->gameObject());
            layout->setActive(false);
            offer->gameObject()->setActive(false);
        }
    expectLaidOut("the out of bullets page", objectOf(c->_addbulletpage));
    c->_addbulletpage->gameObject()->setActive(false);
    expectLaidOut("the level loading page", objectOf(c->Loadingset));
    c->Loadingset->setActive(false);
    expectLaidOut("the fail page", objectOf(c->_levelfailpage));
    c->_levelfailpage->gameObject()->setActive(false);
    expectLaidOut("the complete page", objectOf(c->_levelcompletepage));
}

// The lambda supplies the test name's suffix, giving names that end in /Sniper for 0 and /Assault
// for 4. Whatever is not 0 is called Assault, so a third value needs a name of its own: the
// framework does not accept duplicates.
INSTANTIATE_TEST_SUITE_P(Guns, LevelLayout, ::testing::Values(0, 4),
                         [](const auto& gun) { return gun.param == 0 ? "Sniper" : "Assault"; });

TEST_F(ScreenLayout, TheScopeBlacksOutAllButItsLens) {
    ASSERT_TRUE(game.pressPlay());
    game.frames(300);
    genericShooter* gun = genericShooter::myScript.get();
    ASSERT_NE(gun, nullptr);
    GameObject* mask = gun->Blackpatch.get();
    ASSERT_NE(mask, nullptr);
    // The mask is switched on directly, without aiming, so the test covers the mask's shape and
    // not the way it is brought up.
    mask->setActive(true);
    for (const Window& win : kWindows) {
        Screen::setSize(win.width, win.height);
        game.frames(1);
        // the lens image counts whole: its round window is the one place the scene shows through
        const std::vector<std::string> open = test::LayoutAudit::uncovered(mask);
        std::string first;
        // Lists six points at most to keep the message short; the count printed beside them is
        // still the full one.
        for (std::size_t i = 0; i < open.size() && i < 6; ++i) first += " " + open[i];
        EXPECT_TRUE(open.empty()) << win.name << ": " << open.size() << " points show the scene, such as"
                                  << first;
    }
}

// The outcome pages' titles stand where the HUD's score and stars are: none of the HUD may show
// through the dimming behind a title, nor a help line left up across the page's buttons.
TEST_F(ScreenLayout, NoPartOfTheHudShowsUnderAnOutcomePagesTitle) {
    ASSERT_TRUE(game.pressPlay());
    game.frames(300);
    UIcontrol* c = UIcontrol::Obj.get();
    ASSERT_NE(c, nullptr);
    GameObject* hud = c->Allcontrols->transform()->parent()->gameObject();
    GameObject* panels = game.program.world().find("Tutorialpanels");
    ASSERT_NE(panels, nullptr);
    const auto* helpLine = static_cast<const RectTransform*>(panels->transform()->find("Help0"));
    ASSERT_NE(helpLine, nullptr);
    // Switched on by hand so that there is a help line for the page to hide. Left off, the check
    // further down could pass without proving anything.
    helpLine->gameObject()->setActive(true);
    UIcontrol::LevelStarCount = 3;
    for (Page* page : {c->_levelcompletepage.get(), c->_levelfailpage.get()}) {
        ASSERT_NE(page, nullptr);
        page->Open();
        game.frames(30);
        const auto* title = static_cast<const RectTransform*>(page->transform()->find("Title"));
        ASSERT_NE(title, nullptr);
        for (const Window& win : kWindows) {
            Screen::setSize(win.width, win.height);
            game.frames(1);
            const Rect t = title->screenRect();
            // Collected anew for each window, so the list holds what the HUD has at that moment
            // and nothing from the previous size.
            std::vector<Graphic*> drawn;
            hud->getComponentsInChildren(drawn);
            std::string under;
            for (const Graphic* g : drawn) {
                const Rect r = g->rectTransform()->screenRect();
                // Strict comparisons, so rectangles that merely touch do not overlap: with a title
                // ending at x = 800, a graphic starting at 800 gives 800 < 800, which is false.
                const bool overlaps = r.x < t.xMax() && t.x < r.xMax() && r.y < t.yMax() && t.y < r.yMax();
                // A graphic counts as hidden when its rectangle has no area or its colour is fully
                // transparent, so the HUD may be hidden in either way.
                if (overlaps && r.width > 0 && r.height > 0 && g->drawColor().a > 0)
                    under += " " + test::LayoutAudit::pathOf(g->gameObject());
            }
            EXPECT_TRUE(under.empty()) << page->gameObject()->name() << " at " << win.name << ":" << under;
            EXPECT_EQ(helpLine->screenRect().width, 0) << "a help line over " << page->gameObject()->name();
        }
        // The page is closed at the normal size and a frame is run, so the second page opens over
        // a HUD that has had the chance to return.
        Screen::setSize(1280, 720);
        page->Close();
        game.frames(1);
    }
    // The other half of the rule: the checks above would also pass if the HUD vanished for good,
    // so its first star must have a width again once the pages are closed.
    const auto* stars = static_cast<const RectTransform*>(c->StarImages.front()->transform());
    EXPECT_GT(stars->screenRect().width, 0) << "the HUD's stars did not come back with the page closed";
}

// The services' buttons are the same drawn plates as every other button, each with its icon.
TEST_F(ScreenLayout, TheServicesButtonsArePlatesWithIconsLikeTheRest) {
    UIManager* manager = UIManager::Obj.get();
    ASSERT_NE(manager, nullptr);
    GameObject* menu = objectOf(manager->_menupage);
    GameObject* play = content::ScreenFinger::findButton(menu, "Play");
    ASSERT_NE(play, nullptr);
    // The Play button is the yardstick: sprite, colour and pressed sprite are compared with it and
    // not with fixed values, so restyling all the buttons together keeps this test passing.
    const Image* model = play->getComponent<Image>();
    for (const char* name : {"Achievements", "Leaderboard", "FacebookBtn"}) {
        SCOPED_TRACE(name);
        GameObject* b = content::ScreenFinger::findButton(menu, name);
        ASSERT_NE(b, nullptr);
        const Image* plate = b->getComponent<Image>();
        EXPECT_EQ(plate->sprite(), model->sprite());
        EXPECT_EQ(plate->type(), Image::Type::Sliced);
        EXPECT_EQ(plate->color(), model->color());
        EXPECT_EQ(b->getComponent<Button>()->pressedSprite(), play->getComponent<Button>()->pressedSprite());
        Transform* icon = b->transform()->find("Icon");
        ASSERT_NE(icon, nullptr) << "no icon";
        EXPECT_FALSE(icon->gameObject()->getComponent<Image>()->sprite().isNull());
    }
}

} // namespace
