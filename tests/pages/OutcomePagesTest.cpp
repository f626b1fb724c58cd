/*
 * Opens the level-complete, level-fail and pause pages inside a simulated game run and checks what
 * they leave behind: saved progress, coins, lives, ad reports, time scale and what is visible. A
 * test first plants saved values or an ad manager where it needs them, then playLevel loads a
 * level scene, a page is opened, and frames run until the moment under test. Level, star count,
 * score and lives are static values shared by the pages, so they outlive a scene load, while the
 * page objects are rebuilt by it. Table tests that touch saved data or coins build a new
 * PagesWorld per row so that no row sees another's state. The flight path of the coins is checked
 * as plain arithmetic, with no scene at all.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "PagesWorld.h"
#include "ads/core/AdManager.h"
#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "game/session/UpdateMyCoins.h"
#include "gamesupport/SandboxAds.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/pages/CoinBurst.h"
#include "ui/pages/LevelCompletePage.h"
#include "ui/pages/LevelFailPage.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/PausePage.h"
#include "ui/pages/UIManager.h"

using namespace mk;

namespace {

struct LevelPages : ::testing::Test {
    test::PagesWorld run;
    // A reference and not a copy: playLevel replaces the handles inside run.level, and tests reach
    // the new page through this name. A pointer taken out of it before a playLevel belongs to the
    // earlier scene. It must stay declared after run, which it binds to.
    test::OutcomePages& pages = run.level;

    // The statics are set before Open because the page takes its level and stars from them while
    // opening. A level scene must already be loaded.
    void complete(int level, int stars) {
        UIcontrol::Levelselected = level;
        LevelselectionPage::CurrentLevel = level;
        UIcontrol::LevelStarCount = stars;
        pages.complete->Open();
    }
    // The coin clones in the scene (the hidden templates are not counted).
    int coinClones() {
        int n = 0;
        for (GameObject* go : run.program.world().roots()) n += countClones(go);
        return n;
    }
    // Walks the whole subtree, also below inactive objects, and tests each object's own active
    // flag. Coins shrunk to scale zero are still active and still count.
    int countClones(GameObject* go) {
        int n = go->name() == "CoinImage" && go->activeSelf() ? 1 : 0;
        for (Transform* c : go->transform()->children()) n += countClones(c->gameObject());
        return n;
    }
    // Call this before playLevel: the object is marked to survive the scene load, so the level's
    // pages find it. With videos false there is a manager but no video to show.
    AdManager* adManager(bool videos) {
        GameObject* go = run.program.world().create("AdManager");
        go->keepAcrossLoads();
        auto* ad = go->addComponent<AdManager>();
        if (videos) test::SandboxAds::install(go);
        return ad;
    }
};

// Stores the star count as a raw byte, not as a digit character. Level n sits at index n - 1, so
// level 5 with 2 stars puts the byte 2 at index 4 of a string of '0' characters.
std::string withStar(std::string s, std::size_t at, int stars) {
    s[at] = static_cast<char>(stars);
    return s;
}

TEST(LevelComplete, SavesTheUnlockAndTheStarsOfTheLevel) {
    const std::string ten(10, '0');
    struct Case {
        const char* what;
        int level;
        std::optional<int> unlocked;
        int stars;
        std::string before;
        int unlockedAfter;
        std::string after;
    };
    // Finishing level 5 with 5 unlocked gives 6, while finishing level 3 with 6 unlocked leaves 6.
    // Stars are overwritten by the latest result, even a lower one: 3 becomes 1 on the replay. In
    // the last row "00" grows to "0000" before the byte for level 5 is appended.
    const Case cases[] = {
        {"the highest unlocked level", 5, 5, 2, ten, 6, withStar(ten, 4, 2)},
        {"an older level", 3, 6, 3, ten, 6, withStar(ten, 2, 3)},
        {"a replay with fewer stars", 5, 9, 1, withStar(ten, 4, 3), 9, withStar(ten, 4, 1)},
        {"a fresh install", 1, std::nullopt, 3, "", 2, std::string(1, '\3')},
        // past the end of the string: padded up to the level first
        {"a level beyond the string", 5, 5, 2, "00", 6, std::string("0000") + '\2'},
    };
    for (const Case& c : cases) {
        test::PagesWorld run;
        // The fresh install row leaves the key absent instead of storing a number, so the page has
        // to cope with a missing value.
        if (c.unlocked) Prefs::setInt("LEVELSUNLOCK", *c.unlocked);
        Prefs::setString("LevelStarsData", c.before);
        run.playLevel(c.level);
        UIcontrol::LevelStarCount = c.stars;
        run.level.complete->Open();
        EXPECT_EQ(Prefs::getInt("LEVELSUNLOCK", 0), c.unlockedAfter) << c.what;
        EXPECT_EQ(Prefs::getString("LevelStarsData"), c.after) << c.what;
    }
}

TEST_F(LevelPages, TheCompletePageShowsTheLevelAndItsStars) {
    run.playLevel(8);
    for (int stars = 1; stars <= 3; ++stars) {
        // Closing first makes the isOpen check speak for this round's Open and not for the
        // previous one.
        pages.complete->Close();
        complete(8, stars);
        EXPECT_TRUE(pages.complete->isOpen());
        EXPECT_EQ(pages.levelNo->text(), "Level 8");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pages.stars[static_cast<std::size_t>(i)]->activeSelf(), i < stars)
                << stars << " stars, star " << i + 1;
    }
    EXPECT_TRUE(UIManager::isFromIngame);
}

TEST_F(LevelPages, TheUpgradeButtonStaysHiddenWhileTheCoinsFlyIntoTheCounter) {
    run.playLevel(4);
    StoreManager::SET_COINS(3200);
    complete(4, 3);
    EXPECT_FALSE(pages.upgradeButton->activeSelf());
    // The checks bracket two moments: the coins appear between 0.45 s and 0.55 s after opening,
    // and the button between 1.95 s and 2.05 s.
    run.runFor(0.45f);
    EXPECT_EQ(coinClones(), 0);
    run.runFor(0.1f);
    EXPECT_EQ(coinClones(), CoinBurst::kCoins);
    ASSERT_EQ(pages.complete->CoinsList.size(), static_cast<std::size_t>(CoinBurst::kCoins));
    // This raw pointer is used again at the end, about 5.5 s later, which relies on the page not
    // destroying its coins after they shrink.
    GameObject* coin = pages.complete->CoinsList.front().get();
    EXPECT_EQ(coin->transform()->parent(), pages.coinImage->transform()->parent());
    EXPECT_EQ(coin->transform()->localScale(), Vec3(1, 1, 1));

    run.runFor(1.4f); // 1.95 s after opening
    EXPECT_FALSE(pages.upgradeButton->activeSelf());
    run.runFor(0.1f);
    EXPECT_TRUE(pages.upgradeButton->activeSelf());
    for (const Ref<GameObject>& c : pages.complete->CoinsList)
        EXPECT_EQ(c->transform()->localScale(), Vec3(0, 0, 0));
    run.runFor(1.0f);
    EXPECT_EQ(pages.coinText->text(), "3,200") << "the counter counted up to the balance";

    // The coins keep flying, shrunk, and land on the counter flattened onto z = -1.
    run.runFor(3.0f);
    const Vec3 target = pages.coinCounter->transform()->position();
    EXPECT_NEAR(Vec3::distance(coin->transform()->position(), {target.x, target.y, -1}), 0.0f, 1e-3f);
}

TEST_F(LevelPages, EachBurstStartsANewListAndLeavesTheEarlierCoinsInTheScene) {
    run.playLevel(2);
    // Called directly, without opening the page, and no frame runs before the positions are read,
    // so the offsets below are the random starting spread around the coin image.
    pages.complete->ShowCoinAnimEffect();
    const Vec3 from = pages.coinImage->transform()->position();
    for (const Ref<GameObject>& c : pages.complete->CoinsList) {
        const Vec3 at = c->transform()->position();
        EXPECT_GE(at.x - from.x, -1.0f);
        EXPECT_LE(at.x - from.x, 0.75f);
        EXPECT_GE(at.y - from.y, -0.75f);
        EXPECT_LE(at.y - from.y, 1.0f);
    }
    // Held apart from CoinsList because the next call refills that list. The list then has one
    // burst while the scene holds two.
    Ref<GameObject> first = pages.complete->CoinsList.front();
    run.frame();
    pages.complete->ShowCoinAnimEffect();
    EXPECT_EQ(pages.complete->CoinsList.size(), static_cast<std::size_t>(CoinBurst::kCoins));
    EXPECT_TRUE(first);
    EXPECT_EQ(coinClones(), 2 * CoinBurst::kCoins);
}

TEST(CoinPath, DipsBelowTheStartOnlyWhenTheCounterIsAbove) {
    struct Case {
        const char* what;
        Vec3 from, to;
        bool changeZ;
        Vec3 start, middle, end;
    };
    // The middle point lies a twelfth of the way along with changeZ, halfway without it. The dip
    // below the start is the same fraction of the rise, at most 1.5: a rise of 12 gives 1, and a
    // rise of 60 would give 5 but is held at 1.5. With changeZ all three points get z = -1;
    // otherwise the middle takes the smaller of the two z values.
    const Case cases[] = {
        {"a twelfth of the way, z flattened",
         {0, 0, 5},
         {24, 12, 3},
         true,
         {0, 0, -1},
         {2, -1, -1},
         {24, 12, -1}},
        {"the dip stops at 1.5", {0, 0, 0}, {12, 60, 0}, true, {0, 0, -1}, {1, -1.5f, -1}, {12, 60, -1}},
        {"no dip toward a lower counter",
         {1, 2, 0},
         {13, -22, 0},
         true,
         {1, 2, -1},
         {2, 2, -1},
         {13, -22, -1}},
        {"halfway, the nearer z", {0, 0, 2}, {4, 2, -3}, false, {0, 0, 2}, {2, -1, -3}, {4, 2, -3}},
    };
    for (const Case& c : cases) {
        const auto p = CoinBurst::Path(c.from, c.to, c.changeZ);
        EXPECT_EQ(p[0], c.start) << c.what;
        EXPECT_EQ(p[1], c.middle) << c.what;
        EXPECT_EQ(p[2], c.end) << c.what;
    }
}

TEST_F(LevelPages, TheFirstOpeningTriggersTheBackgroundTwiceAndALaterOneOnce) {
    run.playLevel(1);
    // The rest of the test counts from 1. The expected values fit RandNo naming the next trigger
    // and wrapping after 2: two triggers bring it back to 1, a single one leaves it at 2.
    ASSERT_EQ(LevelCompletePage::RandNo, 1);
    complete(1, 3);
    run.runFor(1.9f);
    EXPECT_FALSE(pages.background->isTriggerSet("Random1"));
    run.runFor(0.2f);
    EXPECT_TRUE(pages.background->isTriggerSet("Random1"));
    EXPECT_TRUE(pages.background->isTriggerSet("Random2"));
    EXPECT_EQ(LevelCompletePage::RandNo, 1);

    // Triggers stay set until cleared, so without this the check that Random2 is not set would see
    // the first opening's trigger.
    pages.background->resetTrigger("Random1");
    pages.background->resetTrigger("Random2");
    pages.complete->Close();
    complete(1, 3);
    run.runFor(2.1f);
    EXPECT_TRUE(pages.background->isTriggerSet("Random1"));
    EXPECT_FALSE(pages.background->isTriggerSet("Random2"));
    EXPECT_EQ(LevelCompletePage::RandNo, 2);
}

TEST_F(LevelPages, EachFailCostsALifeAndTheSlotsArePaintedWhenThePageFirstShows) {
    // Writes the slots as text, L for a life left and x for a lost one, and checks on the way that
    // the heart at the same index agrees.
    auto lifeSprites = [&] {
        std::string s;
        for (std::size_t i = 0; i < pages.lifeSlots.size(); ++i) {
            const bool left = pages.lifeSlots[i]->sprite() == pages.lifeLeft;
            EXPECT_EQ(pages.hearts[i]->sprite(), left ? pages.heartLeft : pages.heartLost) << i;
            s += left ? 'L' : 'x';
        }
        return s;
    };
    run.playLevel(3);
    pages.fail->Open();
    EXPECT_EQ(LevelFailPage::TotalLives, 4);
    EXPECT_TRUE(UIManager::isFromIngame);
    run.frame();
    EXPECT_EQ(lifeSprites(), "LLLLx");
    pages.fail->Close();
    pages.fail->Open();
    run.frame();
    EXPECT_EQ(LevelFailPage::TotalLives, 3);
    EXPECT_EQ(lifeSprites(), "LLLLx") << "painted only when the page first became active";

    // Lives stand at 3 here and carry over between scenes, so the five openings leave 2, 1, 0, -1
    // and -2. Below zero the slots simply stay all lost.
    const std::string expected[] = {"LLxxx", "Lxxxx", "xxxxx", "xxxxx", "xxxxx"};
    for (const std::string& slots : expected) {
        run.playLevel(3); // a fresh scene, a fresh page
        pages.fail->Open();
        run.frame();
        EXPECT_EQ(lifeSprites(), slots) << LevelFailPage::TotalLives;
    }
    EXPECT_EQ(LevelFailPage::TotalLives, -2);
    for (const LogLine& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(LevelFail, TheCoinVideoPaysOnlyForAWatchedVideo) {
    for (int videos : {-1, 0, 1}) { // no ad manager, no video ready, a video watched
        test::PagesWorld fresh;
        if (videos >= 0) {
            GameObject* go = fresh.program.world().create("AdManager");
            go->keepAcrossLoads();
            go->addComponent<AdManager>();
            if (videos == 1) test::SandboxAds::install(go);
        }
        fresh.playLevel(2);
        // Set after the level is loaded and before the video, so the balance of 1500 below means a
        // reward of exactly 1000.
        StoreManager::SET_COINS(500);
        fresh.level.fail->Open();
        if (videos == 1) {
            ASSERT_TRUE(test::SandboxAds::ready(*fresh.program));
        }
        fresh.level.fail->WatchVideoToGetCoins();
        if (videos == 1) {
            ASSERT_TRUE(test::SandboxAds::watch(*fresh.program));
        }
        EXPECT_EQ(StoreManager::GET_COINS(), videos == 1 ? 1500 : 500) << videos;
        EXPECT_EQ(fresh.level.fail->CoinsList.size(), videos == 1 ? 30u : 0u) << videos;
    }
}

TEST_F(LevelPages, BothPagesReportThemselvesToTheAdManager) {
    AdManager* ad = adManager(false);
    run.playLevel(6);
    LevelselectionPage::CurrentLevel = 7; // the level chosen, which the reports name
    // Taken after the level has loaded, so that reports made up to then do not shift the two
    // looked at below.
    const std::size_t before = ad->reports().size();
    UIcontrol::Score = 340;
    pages.complete->Open();
    pages.fail->Open();
    ASSERT_EQ(ad->reports().size(), before + 2);
    const auto& lc = ad->reports()[before];
    const auto& lf = ad->reports()[before + 1];
    EXPECT_EQ(lc.page, AdManager::PageType::LCPage);
    EXPECT_EQ(lc.level, 7);
    EXPECT_EQ(lc.score, 340) << "the best-score leaderboard is sent the level's score";
    EXPECT_EQ(lf.page, AdManager::PageType::LFPage);
    EXPECT_EQ(lf.level, 7);
    // The fail page reports 0 although Score was set to 340 above.
    EXPECT_EQ(lf.score, 0);
}

TEST_F(LevelPages, PauseStopsTimeAndRetryGoesToTheFailPage) {
    run.playLevel(2);
    pages.pause->Open();
    EXPECT_TRUE(pages.pause->isOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    pages.pause->ContinueTheGame();
    EXPECT_FALSE(pages.pause->isOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    pages.pause->Open();
    // Retry counts as a failed level: besides closing the pause page and restoring time, it opens
    // the fail page, which takes a life, 5 to 4.
    pages.pause->Retry();
    EXPECT_FALSE(pages.pause->isOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(pages.fail->isOpen());
    EXPECT_EQ(LevelFailPage::TotalLives, 4);
}

} // namespace
