/*
 * Checks how a LoadingPage starts a scene load, shows its progress and closes again. A test sets
 * the static Levelname, calls Gotolevel and runs frames until the named scene is there. Loads from
 * the menu use the menu's own page; where a test must look at the page after the load, it uses a
 * KeptLoadingPage, whose root survives scene changes.
 */
#include "ui/pages/LoadingPage.h"

#include <gtest/gtest.h>

#include "PagesWorld.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace mk;

namespace {

// A loading page that outlives scene loads, as the first scene's does.
struct KeptLoadingPage {
    // All four are filled in by the constructor and only borrowed: nothing here frees them, so
    // they are good only as long as the world is.
    LoadingPage* page = nullptr;
    Image* bar = nullptr;
    Text* label = nullptr;
    GameObject* skipped = nullptr;
    explicit KeptLoadingPage(World& w) {
        GameObject* root = w.create("FirstScene");
        // The mark goes on the root, and the page is built beneath it, so the whole page stays
        // when the scene changes.
        root->keepAcrossLoads();
        page = test::buildLoadingPage(w, root->transform(), &bar, &label, &skipped);
    }
};

struct Loading : ::testing::Test {
    test::PagesWorld run;
};

TEST_F(Loading, GotolevelTwiceWhileTheMenuWaitsStartsOneLoad) {
    run.openMenu();
    LoadingPage::Levelname = "THEME2";
    run.menu.loading->Gotolevel(false);
    run.frame();
    run.menu.loading->Gotolevel(false);
    ASSERT_TRUE(run.runUntilScene("THEME2"));
    // Further frames give a second load, had one been queued, the time to show up in the build
    // count.
    run.frames(30);
    EXPECT_EQ(run.builds["THEME2"], 1);
    EXPECT_EQ(run.scene(), "THEME2");
}

TEST_F(Loading, ThePageClosesOnceASceneHasLoadedAndEachEnablingAllowsOneMoreLoad) {
    KeptLoadingPage kept(run.program.world());
    LoadingPage::Levelname = "THEME1";
    kept.page->Gotolevel(true);
    EXPECT_TRUE(kept.page->isOpen());
    EXPECT_TRUE(kept.skipped->activeSelf());
    ASSERT_TRUE(run.runUntilScene("THEME1"));
    EXPECT_FALSE(kept.page->isOpen());
    // The line appears once for each load that an enabled page hears of, so its count tells
    // whether the page was listening.
    EXPECT_EQ(Log::count("Scene changed..."), 1u);

    // Its one load is spent until the page is enabled again.
    LoadingPage::Levelname = "THEME3";
    // The page is closed and its load is used up, so the call neither starts a load nor opens the
    // page.
    kept.page->Gotolevel(false);
    run.frames(20);
    EXPECT_EQ(run.builds["THEME3"], 0);
    EXPECT_FALSE(kept.page->isOpen());
    kept.page->Open();
    kept.page->Gotolevel(false);
    // The first load passed true and showed this label; passing false has to hide it again.
    EXPECT_FALSE(kept.skipped->activeSelf());
    ASSERT_TRUE(run.runUntilScene("THEME3"));
    EXPECT_FALSE(kept.page->isOpen());
    EXPECT_EQ(Log::count("Scene changed..."), 2u);

    // Closed by hand, it no longer hears of loads.
    kept.page->Open();
    kept.page->Close();
    // Loaded through the scene manager directly, so the count could rise only if the closed page
    // were still listening.
    run.program->scenes().load("THEME2");
    run.frame();
    EXPECT_EQ(Log::count("Scene changed..."), 2u);
}

TEST(LoadingBar, RunsATenthAheadOfTheLoadAndIsFullWhileTheLoadWaits) {
    // In steps of 0.01 the progress reaches 0.45 as 0.4499998, which must not read 54.
    for (float step : {0.15f, 0.01f}) {
        test::PagesWorld run;
        KeptLoadingPage kept(run.program.world());
        run.program->scenes().setAsyncStepPerFrame(step);
        LoadingPage::Levelname = "THEME2";
        kept.page->Gotolevel(false);
        ASSERT_TRUE(kept.page->_async);
        // Holds the finished load back, so that the full bar can be seen before the new scene is
        // built.
        kept.page->_async->allowSceneActivation = false;
        // The tenth of a lead is not there yet: until a frame runs, the bar stands at 0.
        EXPECT_FLOAT_EQ(kept.bar->fillAmount(), 0.0f);
        while (kept.page->_async->progress() < 0.449f) run.frame();
        // Three steps of 0.15 or 45 of 0.01 lead here. The loop stops at 0.449, a little below the
        // goal, because 0.4499998 would fail a test against 0.45 and cost one step too many.
        ASSERT_NEAR(kept.page->_async->progress(), 0.45f, 1e-5f) << step;
        run.frame(); // the page shows the progress it finds at its update
        // 0.45 plus the lead of 0.1 gives 0.55. With the finer step the sum is just below that, so
        // the label has to round to show 55.
        EXPECT_NEAR(kept.bar->fillAmount(), 0.55f, 1e-5f) << step;
        EXPECT_EQ(kept.label->text(), "LOADING 55 %") << step;

        while (kept.page->_async->progress() < 0.9f) run.frame();
        run.frame();
        // A waiting load stands at 0.9, and the lead of 0.1 fills the bar.
        EXPECT_FLOAT_EQ(kept.bar->fillAmount(), 1.0f) << step;
        EXPECT_EQ(kept.label->text(), "LOADING 100 %") << step;
        EXPECT_EQ(run.builds["THEME2"], 0) << step;
        kept.page->_async->allowSceneActivation = true;
        EXPECT_TRUE(run.runUntilScene("THEME2")) << step;
    }
}

TEST_F(Loading, AnEmptySceneNameShowsTheBarAndLoadsNothing) {
    run.openMenu();
    LoadingPage::Levelname.clear();
    run.menu.loading->Gotolevel(false);
    run.frames(20);
    EXPECT_TRUE(run.menu.loading->isOpen());
    EXPECT_FLOAT_EQ(run.menu.loadingBar->fillAmount(), 0.0f);
    EXPECT_EQ(run.scene(), "UI");
    EXPECT_EQ(run.builds.size(), 1u);
}

} // namespace
