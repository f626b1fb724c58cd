/*
 * Runs the game up to its menu and checks the still-picture promotions there: the menu ad page,
 * the more-games panel and the tiles on the menu. Pictures, links and switches come from two
 * documents, which a test edits before launchToMenu() serves them and starts the game. The tests
 * then open pages, press buttons or the back key, and read what is on screen, the opened links and
 * the log. Waiting for the pictures matters, since a missing one is skipped or hides its tile.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "AdsLaunch.h"
#include "ads/engagement/ExitPopHandler.h"
#include "ads/promo/Internaladvertisement.h"
#include "ads/promo/MenuAdPageHandler.h"
#include "ads/promo/MoreGamesHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Transform.h"
#include "platform/services/OverlayService.h"
#include "platform/services/SandboxWebView.h"
#include "platform/services/SystemBrowser.h"
#include "platform/services/WebViewBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/UIManager.h"

using namespace mk;
using test::AdsLaunch;
using test::XmlDoc;

namespace {

// Returns null for a path that is not on the menu, which press() then reports as a failure instead
// of crashing.
GameObject* onMenu(const char* path) {
    Transform* t = UIManager::Obj->_menupage->transform()->find(path);
    return t ? t->gameObject() : nullptr;
}

void press(GameObject* go) {
    ASSERT_NE(go, nullptr);
    ASSERT_NE(go->getComponent<Button>(), nullptr) << go->name();
    go->getComponent<Button>()->click();
}

// The game with menu ads on the menu page at every opening, its documents read, at its menu.
struct MenuAds : ::testing::Test {
    AdsLaunch launch;
    XmlDoc common = test::fullCommonDocument(launch.host);
    XmlDoc category = test::fullCategoryDocument(launch.host);
    void SetUp() override {
        launch.quietAds(common);
        common.set("AdIn", "MenuAdInPages", "1_0_0_0_0").set("AdIn", "IsMenuAdOnlyOnce", "0");
    }
    void launchToMenu() {
        launch.serveCommon(common);
        launch.serveCategory(category);
        launch.start();
        ASSERT_TRUE(launch.documentsRead());
        ASSERT_TRUE(launch.toMenu());
    }
    MenuAdPageHandler& page() { return *MenuAdPageHandler::instance.get(); }
    bool showing() { return page().gameObject()->activeInHierarchy(); }
    // The menu reports itself again, as when the player comes back to it.
    void backToMenu() {
        UIManager::Obj->ShowLevelSelectionPage();
        UIManager::Obj->ShowMenuPage();
    }
    float closeScale() { return page().CloseBtn->transform()->localScale().x; }
};

TEST_F(MenuAds, ShowingsCycleOverTheArrivedPicturesOnly) {
    // entries 0 (the game's own entry), 1 and 2; the picture of 1 is not there
    category.set("LandScape", "mimg1", launch.host + "/img/gone.png");
    launchToMenu();
    // Waits until both downloads are settled, one arrived and one logged as failed; otherwise the
    // order of the showings would hang on which came first. The failed one keeps its empty slot,
    // so index 2 still means entry 2.
    ASSERT_TRUE(launch.until([&] {
        const auto& t = launch.ad().MenuAdTextures;
        return t.size() == 3 && t[2] && Log::containsFragment("menuAd not loaded=");
    }));
    ASSERT_FALSE(launch.ad().MenuAdTextures[1]);
    std::vector<int> shown;
    std::vector<std::string> links;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) backToMenu();
        ASSERT_TRUE(launch.until([&] { return showing(); })) << "showing " << i;
        // Read before the tap, because the tap closes the page.
        shown.push_back(page().openedIndex());
        // the player taps the picture: its game's store page, and the page closes
        press(page().MenuAdImgNew->gameObject());
        ASSERT_FALSE(SystemBrowser::opened().empty());
        links.push_back(SystemBrowser::opened().back());
        EXPECT_FALSE(showing());
        EXPECT_FALSE(launch.ad().IsMenuadloaded);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 2, 0, 2}));
    const std::string first = "market://details?id=com.other.first",
                      second = "market://details?id=com.game.b";
    EXPECT_EQ(links, (std::vector<std::string>{first, second, first, second}));
    // Four showings pass entry 1 twice, on each way from 0 to 2, and each pass logs one line.
    EXPECT_EQ(Log::count("MenuAdTexture null"), 2u);
    EXPECT_TRUE(Log::contains("MenuAdLink=" + second));
    // the store link opens the store's web page of the game
    EXPECT_TRUE(Log::contains("Link (not opened: setting browser is not system): "
                              "https://marksman.example/store/details?id=com.game.b"));
}

TEST_F(MenuAds, ThePageShowsAfterItsDelayAndTheCloseButtonGrowsInAfterTwoAndAHalfSeconds) {
    launchToMenu();
    ASSERT_TRUE(launch.until([&] { return launch.ad().IsMenuadloaded; }));
    EXPECT_FALSE(showing()) << "the page waits menuAdDelay (1 s) before it shows";
    ASSERT_TRUE(launch.until([&] { return showing(); }));
    EXPECT_EQ(page().MenuAdImgNew->texture(), launch.ad().MenuAdTextures[0]);
    EXPECT_TRUE(OverlayService::current().anyOpen()) << "the game stands still under the ad";
    EXPECT_LT(page().MenuAdImg->color().a, 0.1f) << "the frame fades in from clear";
    struct Moment {
        float after; // seconds since the page showed
        bool closeVisible;
    };
    // the overlay holds the game's clock at 0: the page counts on the unscaled clock
    const Moment moments[] = {{0.5f, false}, {2.4f, false}, {3.0f, true}};
    float at = 0;
    for (const Moment& m : moments) {
        // The times count from the page's showing, so each step runs the difference alone: 0.5,
        // then 1.9, then 0.6 s.
        launch.run(m.after - at);
        at = m.after;
        EXPECT_EQ(closeScale() > 0.5f, m.closeVisible) << "at " << m.after << " s: scale " << closeScale();
    }
    EXPECT_FLOAT_EQ(page().MenuAdImg->color().a, 1.0f);
    EXPECT_FLOAT_EQ(closeScale(), 1.0f);
    press(page().CloseBtn.get());
    EXPECT_FALSE(showing());
    EXPECT_TRUE(SystemBrowser::opened().empty()) << "closing opens nothing";
    // The hold on the game is given a second to end after the page is gone, before it is checked.
    launch.run(1);
    EXPECT_FALSE(OverlayService::current().anyOpen());
}

// Closing in the gap between loading and showing must cancel the pending show; 2 s is long enough
// for the 1 s delay to have run out.
TEST_F(MenuAds, APageClosedBeforeItShowedNeverShows) {
    launchToMenu();
    ASSERT_TRUE(launch.until([&] { return launch.ad().IsMenuadloaded; }));
    page().Close();
    launch.run(2);
    EXPECT_FALSE(showing());
}

// The first press comes at 0.5 s, before the button, and the second at 0.5 + 2.5 = 3.0 s, after
// it. IsMenuadloaded must survive the first press, so the key may not touch the ad's state behind
// a page that is still up.
TEST_F(MenuAds, TheBackKeyClosesThePageOnlyOnceItsCloseButtonIsThere) {
    launchToMenu();
    ASSERT_TRUE(launch.until([&] { return showing(); }));
    launch.run(0.5f);
    launch.back();
    EXPECT_TRUE(showing()) << "the key does no more than a finger while the close button is not there";
    EXPECT_TRUE(launch.ad().IsMenuadloaded);
    launch.run(2.5f);
    launch.back();
    EXPECT_FALSE(showing());
    EXPECT_FALSE(launch.ad().IsMenuadloaded) << "closed by its own rules, not just hidden";
    EXPECT_TRUE(SystemBrowser::opened().empty()) << "closing opens nothing";
    EXPECT_FALSE(ExitPopHandler::instance->isNativeExtiOpened) << "nor asks to quit";
}

// The more-games panel and tiles with the category document's three entries (pictures X, Y, X).
struct MoreGames : MenuAds {
    // MenuAds::SetUp() is not called, so its menu ad settings are left out and that page does not
    // come up over the panel.
    void SetUp() override {
        launch.quietAds(common);
        common.set("AdIn", "moregames", "1");
    }
    MoreGamesHandler& panel() { return *MoreGamesHandler::instance.get(); }
    // The panel's tile on screen, or -1.
    int shownTile() {
        int shown = -1;
        for (std::size_t k = 0; k < panel().MGList.size(); ++k)
            if (panel().MGList[k]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "one tile at a time";
                shown = static_cast<int>(k);
            }
        return shown;
    }
    void untilTilesCreated() {
        ASSERT_TRUE(launch.until([&] { return panel().IsCreatedMGList; }));
    }
};

// Three entries over four launches give 0, 1, 2 and then 0 again. The last tile is kept in
// LastShownMGIndex, which is how the next launch knows where to go on.
TEST_F(MoreGames, EachLaunchsPanelShowsTheNextTile) {
    std::vector<int> shown;
    for (int launchNo = 0; launchNo < 4; ++launchNo) {
        launchToMenu();
        untilTilesCreated();
        press(onMenu("MoreGames"));
        launch.run(0.1f);
        ASSERT_TRUE(panel().gameObject()->activeInHierarchy());
        shown.push_back(shownTile());
        EXPECT_EQ(Prefs::getInt("LastShownMGIndex", -1), shown.back());
        panel().Close();
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(MoreGames, TheBackKeyClosesTheWebPageOfAllGamesFirstAndThenThePanel) {
    launchToMenu();
    untilTilesCreated();
    auto sandbox = std::make_unique<SandboxWebView>();
    // The raw pointer is taken before the move hands ownership to the bridge; it stays good while
    // the bridge keeps this backend.
    SandboxWebView* pages = sandbox.get();
    WebViewBridge::current().setBackend(std::move(sandbox));
    press(onMenu("MoreGames"));
    launch.run(0.1f);
    ASSERT_TRUE(panel().gameObject()->activeInHierarchy());
    press(panel().transform()->find("PopUp/AllGames")->gameObject());
    ASSERT_FALSE(pages->calls().empty());
    EXPECT_TRUE(pages->calls().back().starts_with("showMoreGamesView "));
    launch.back();
    EXPECT_EQ(pages->calls().back(), "hideWebView");
    EXPECT_TRUE(panel().gameObject()->activeInHierarchy()) << "the panel under the web page stays";
    launch.back();
    EXPECT_FALSE(panel().gameObject()->activeInHierarchy());
    // Had the second press asked the web view for an exit page, that call would now be the last in
    // the list.
    EXPECT_EQ(pages->calls().back(), "hideWebView") << "no exit page over the menu yet";
    EXPECT_FALSE(ExitPopHandler::instance->isNativeExtiOpened);
    launch.run(1);
    EXPECT_FALSE(OverlayService::current().anyOpen());
}

TEST_F(MoreGames, TheShownTileCarriesItsPictureAndOpensItsLink) {
    Prefs::setInt("LastShownMGIndex", 0); // on the launch's own data folder, below
    launchToMenu();
    // With 0 stored as the last tile shown, the next one is tile 1, the one entry with picture Y.
    Prefs::setInt("LastShownMGIndex", 0);
    untilTilesCreated();
    launch.ad().ShowLCMoreGames();
    ASSERT_EQ(shownTile(), 1);
    GameObject* tile = panel().MGList[1].get();
    EXPECT_EQ(tile->getComponent<Image>()->sprite(), launch.ad().MgImgList[1]);
    // Two missing pictures would also compare equal, so the picture itself is checked too.
    EXPECT_TRUE(launch.ad().MgImgList[1]);
    press(tile);
    ASSERT_EQ(SystemBrowser::opened().size(), 1u);
    EXPECT_EQ(SystemBrowser::opened()[0], "market://details?id=com.y");
    launch.ad().HideLCMoreGames();
    EXPECT_FALSE(panel().gameObject()->activeInHierarchy());
}

TEST_F(MoreGames, WithoutEntriesThePanelStaysShut) {
    launch.quietAds(common);
    category.drop("moregames");
    launchToMenu();
    launch.run(1);
    launch.ad().ShowLCMoreGames();
    EXPECT_FALSE(panel().gameObject()->activeInHierarchy());
    // Nothing was shown, so no turn is used up or stored.
    EXPECT_FALSE(Prefs::hasKey("LastShownMGIndex"));
}

TEST_F(MoreGames, MenuTilesShowTheirEntryOrHideThemselves) {
    struct Case {
        const char* what;
        const char* moregames;
        int entries;                        // of the category document, all pictures served
        Internaladvertisement::Games games; // the second tile's setting
        bool shown;
        int index;
    };
    using G = Internaladvertisement::Games;
    // Game2 takes entry 1, counted from 0. Game5 would point past a list of two and lands on 0.
    // The index in the last row is not compared, because a hidden tile ends its round early.
    const Case cases[] = {
        {"the tile's own entry", "1", 3, G::Game2, true, 1},
        {"Game5 with two entries shows the first", "1", 2, G::Game5, true, 0},
        {"more games off", "0", 3, G::Game2, false, 1},
    };
    for (const Case& c : cases) {
        common.set("AdIn", "moregames", c.moregames);
        // Rebuilt each round, because the second case removes attributes and the third needs all
        // three entries again.
        category = test::fullCategoryDocument(launch.host);
        if (c.entries < 3)
            category.dropAttribute("moregames", "mgImgLink3").dropAttribute("moregames", "mgLinkto3");
        launchToMenu();
        untilTilesCreated();
        GameObject* holder = onMenu("Internaladvertisement2");
        ASSERT_NE(holder, nullptr);
        auto* tile = holder->getComponent<Internaladvertisement>();
        tile->Advertisementgames = c.games;
        // the menu page opened again: the tiles set themselves up on being enabled
        UIManager::Obj->ShowLevelSelectionPage();
        UIManager::Obj->ShowMenuPage();
        EXPECT_EQ(tile->Gameimage->gameObject()->activeSelf(), c.shown) << c.what;
        if (!c.shown) continue;
        EXPECT_EQ(tile->Gameindexvalue, c.index) << c.what;
        EXPECT_EQ(tile->Gameimage->sprite(), launch.ad().MgImgList[static_cast<std::size_t>(c.index)])
            << c.what;
        // enabled many times, a tap still opens the link once
        const std::size_t before = SystemBrowser::opened().size();
        press(tile->Gameimage->gameObject());
        ASSERT_EQ(SystemBrowser::opened().size(), before + 1) << c.what;
        EXPECT_EQ(SystemBrowser::opened().back(),
                  launch.ad().MgLinkToList[static_cast<std::size_t>(c.index)]);
    }
}

TEST_F(MoreGames, ATileWhosePictureHasNotArrivedHidesAndShowsOnceItHas) {
    // Y is the picture of the second entry alone, so just that one is held back. The stall limit
    // of 10 s outlasts the delay of 6 s; a shorter one could end the download before the picture
    // arrives.
    launch.server.fault("/img/y.png", test::LoopbackServer::Fault::Late);
    launch.server.lateSeconds = 6; // past the menu opening at the latest 4 s in
    launch.settings["net-stall-timeout"] = "10";
    launchToMenu();
    GameObject* holder = onMenu("Internaladvertisement2");
    auto* tile = holder->getComponent<Internaladvertisement>();
    EXPECT_FALSE(tile->Gameimage->gameObject()->activeSelf());
    EXPECT_TRUE(Log::contains("------ MoreGame Image not loaded yet"));
    // The picture's arrival is awaited first and the page reopened after it, because the tile
    // looks for its picture when it is enabled.
    untilTilesCreated();
    UIManager::Obj->ShowLevelSelectionPage();
    UIManager::Obj->ShowMenuPage();
    EXPECT_TRUE(tile->Gameimage->gameObject()->activeSelf()) << "the next enabling finds the picture";
}

} // namespace
