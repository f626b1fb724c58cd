/*
 * Presses the back key from the places a player can be and checks where it leads: one page back, a
 * pause, the game's own exit popup, or the web exit page. The BackKey fixture builds a fresh game
 * and gives the web view bridge a sandbox that records its calls, which the tests read to tell a
 * web page from the popup. A test calls start or launch before anything else, since the fixture
 * holds no game until then.
 */
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "ads/engagement/Dailyrewardscript.h"
#include "ads/engagement/ExitPopHandler.h"
#include "content/bots/ScreenFinger.h"
#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/services/SandboxWebView.h"
#include "platform/services/Settings.h"
#include "platform/services/WebViewBridge.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/SettingPage.h"
#include "ui/pages/UIManager.h"

using namespace mk;

namespace {

bool shown(GameObject* go) {
    return go && go->activeInHierarchy();
}
// An empty reference counts as not shown, as a null object does in the overload above.
template <class T> bool shown(const Ref<T>& c) {
    return c && c->gameObject()->activeInHierarchy();
}
// The handler's flag and the panel itself must agree, so a flag left set over a hidden panel does
// not pass for an open popup.
bool exitPopupShown() {
    ExitPopHandler* exit = ExitPopHandler::instance.get();
    return exit && exit->isNativeExtiOpened && shown(exit->ExitInNoNet.get());
}
UIManager& menu() {
    return *UIManager::Obj.get();
}
GameObject* dailyReward() {
    Dailyrewardscript* d = Dailyrewardscript::Obj.get();
    return d ? d->gameObject() : nullptr;
}

// The shipped game on the menu of a player who accepted the welcome page. Online, the web
// pages go to a sandbox web view; no ad card comes in the way.
class BackKey : public ::testing::Test {
protected:
    // A fresh install each time.
    void start(bool online, bool webViewUsable = true) {
        // Destroys the old game first. Assigning alone would build the new one while the old one
        // still existed, because make_unique runs before the assignment lets go of the old object.
        owned.reset();
        owned = std::make_unique<test::ShippedGame>();
        Settings::set("network", online ? "online" : "offline");
        Settings::set("ads", "never");
        auto sandbox = std::make_unique<SandboxWebView>();
        // The bridge takes ownership two lines on, so this plain pointer is kept for reading the
        // calls. It is set anew at each start.
        pages = sandbox.get();
        pages->setUsable(webViewUsable);
        WebViewBridge::current().setBackend(std::move(sandbox));
    }
    void launch(bool online, bool webViewUsable = true) {
        start(online, webViewUsable);
        // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
        ASSERT_TRUE(game().launch());
        game().frames(30);
    }
    void back() { game().back(); }
    test::ShippedGame& game() { return *owned; }
    bool webCalled(const std::string& call) const {
        // Compares the whole recorded text, arguments included, while webPageShown looks just at
        // the start of a call.
        return std::find(pages->calls().begin(), pages->calls().end(), call) != pages->calls().end();
    }
    // A web page was put on screen (the set-up and the preloading of the pages are no showing).
    bool webPageShown() const {
        return std::any_of(pages->calls().begin(), pages->calls().end(),
                           [](const std::string& c) { return c.starts_with("show"); });
    }
    std::unique_ptr<test::ShippedGame> owned;
    SandboxWebView* pages = nullptr;
};

// Where a player can be on the menu scene, and where one press of the back key takes them.
struct PageCase {
    const char* where;
    std::function<void(test::ShippedGame&)> goThere;
    std::function<bool()> afterBack;
};

// The entries look up menu() when they run, not when the list is made, so they find the pages of
// the game launched for the case.
std::vector<PageCase> menuPages() {
    return {
        {"level selection", [](test::ShippedGame&) { menu().ShowLevelSelectionPage(); },
         [] { return shown(menu()._menupage) && !shown(menu()._levelselectionpage); }},
        {"the upgrade page", [](test::ShippedGame&) { menu().ShowUpgradePage(); },
         [] { return shown(menu()._levelselectionpage) && !shown(menu()._upgradepage); }},
        {"the settings", [](test::ShippedGame&) { menu().ShowSettingPage(); },
         [] { return shown(menu()._menupage) && !shown(menu()._settingpage); }},
        {"the privacy box of the settings",
         [](test::ShippedGame& g) {
             menu().ShowSettingPage();
             g.frames(1);
             // The tap's result is dropped here. If it missed, the settings would show without the
             // box, afterBack would already be true, and the test's check before the press would
             // catch it.
             g.tap(menu()._settingpage->gameObject(), "Privacy");
         },
         [] { return shown(menu()._settingpage) && !shown(menu()._settingpage->PrivacyBox.get()); }},
        {"the daily reward popup",
         [](test::ShippedGame& g) { g.tap(menu()._menupage->gameObject(), "DailyReward"); },
         [] { return !shown(dailyReward()) && shown(menu()._menupage); }},
    };
}

TEST_F(BackKey, OfflineOnTheMenuItOpensTheExitPopupAndThenClosesIt) {
    launch(false);
    ASSERT_FALSE(exitPopupShown());
    back();
    EXPECT_TRUE(exitPopupShown());
    back();
    EXPECT_FALSE(exitPopupShown());
    // Opens the popup a third time to try the other way out, its No button.
    back();
    ASSERT_TRUE(exitPopupShown());
    game().frames(60); // its buttons grow in
    ASSERT_TRUE(game().tap(ExitPopHandler::instance->ExitInNoNet.get(), "No"));
    EXPECT_FALSE(exitPopupShown());
    EXPECT_FALSE(game().program->quitRequested());
    EXPECT_FALSE(webPageShown()) << "offline the web exit page is not used";
}

TEST_F(BackKey, YesQuitsWithTheSaveOnDisk) {
    launch(false);
    StoreManager::ADDCOINS(77);
    // Read after the grant, so the comparison after the restart holds whatever the starting
    // balance was.
    const int coins = StoreManager::GET_COINS();
    back();
    game().frames(60);
    ASSERT_TRUE(game().tap(ExitPopHandler::instance->ExitInNoNet.get(), "Yes"));
    EXPECT_TRUE(game().program->quitRequested());
    // Restarts on the same install, so the balance read next has to come from what was saved.
    game().program.restart();
    EXPECT_EQ(StoreManager::GET_COINS(), coins);
}

TEST_F(BackKey, OnAnotherPageOrAPopupItGoesBackAndNeverAsksToQuit) {
    for (const bool online : {false, true}) {
        // Five places, each online and offline, make ten launches, and each starts from a fresh
        // install so that no page is left open from the case before.
        for (const PageCase& c : menuPages()) {
            SCOPED_TRACE(std::string(c.where) + (online ? ", online" : ", offline"));
            launch(online);
            c.goThere(game());
            game().frames(5);
            ASSERT_FALSE(c.afterBack()) << "the case did not get there";
            back();
            EXPECT_TRUE(c.afterBack());
            EXPECT_FALSE(exitPopupShown());
            // The message is built only when the check fails, and then at least one call was
            // recorded, so back() has something to return.
            EXPECT_FALSE(webPageShown()) << pages->calls().back();
        }
    }
}

TEST_F(BackKey, OnTheWelcomePageItAsksWhetherToQuit) {
    start(false);
    ASSERT_TRUE(game().launchToWelcome());
    back();
    EXPECT_TRUE(exitPopupShown());
    EXPECT_NE(test::ShippedGame::welcomePage(), nullptr) << "the page is answered only by its buttons";
    // The second press closes the popup but must not dismiss the page under it.
    back();
    EXPECT_FALSE(exitPopupShown());
    EXPECT_NE(test::ShippedGame::welcomePage(), nullptr);
}

TEST_F(BackKey, OnlineOnTheMenuTheWebExitPageOpensAndClosesInsteadOfThePopup) {
    struct Case {
        const char* what;
        bool usable;
    };
    for (const Case c : {Case{"with a web view", true}, Case{"where the web view cannot start", false}}) {
        SCOPED_TRACE(c.what);
        launch(true, c.usable);
        back();
        if (!c.usable) {
            EXPECT_TRUE(exitPopupShown()) << "the game's own popup asks instead";
            continue;
        }
        // The full call the sandbox should record: the command, the page's address and the game's
        // bundle id, parted by spaces.
        const std::string show =
            "showExitView https://marksman.example/exit " + Settings::getString("bundle-id");
        // Here a failure can mean that nothing was recorded at all, so the message checks for an
        // empty list before it asks for the last call.
        EXPECT_TRUE(webCalled(show)) << (pages->calls().empty() ? "" : pages->calls().back());
        EXPECT_FALSE(exitPopupShown());
        back();
        EXPECT_EQ(pages->calls().back(), "hideWebView");
        EXPECT_FALSE(exitPopupShown());
        // the page's own leave button ends the game
        back();
        pages->post("ExitApp", "");
        game().frames(2);
        EXPECT_TRUE(game().program->quitRequested());
    }
}

TEST_F(BackKey, InALevelItPausesAndResumesAndNeverAsksToQuit) {
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        launch(online);
        ASSERT_TRUE(game().pressPlay());
        // The intro gets up to ten seconds to end; the back key is tried on a level in play, not
        // during its opening.
        ASSERT_TRUE(game().until([] { return playercontroller::IsIntrofinished; }, 10.0f));
        UIcontrol& level = *UIcontrol::Obj.get();
        back();
        EXPECT_TRUE(shown(level.Pauseset.get()));
        // The panel alone would not prove a pause: the clock has to stand still with it, and run
        // at 1 again after the second press.
        EXPECT_EQ(Time::timeScale(), 0.0f);
        back();
        EXPECT_FALSE(shown(level.Pauseset.get()));
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(exitPopupShown());
        EXPECT_FALSE(webPageShown());
    }
}

} // namespace
