/*
 * Checks the coin label and the in-game pages inside a running world, moving time forward by
 * frames. Both components are reached through a static Obj that points to the instance in the
 * current world, so each test creates its component before using it.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

#include "game/session/InGameUIManager.h"
#include "game/session/StoreManager.h"
#include "game/session/UpdateMyCoins.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestProgram.h"
#include "ui/pages/Page.h"

using namespace mk;

namespace {

TEST(CoinCounter, ShowsTheBalanceAtStartAndCountsUpAfterAReward) {
    test::TestProgram program;
    StoreManager::SET_COINS(250);
    GameObject* label = program.world().create("Coins", std::make_unique<RectTransform>());
    Text* text = label->addComponent<Text>();
    UpdateMyCoins* counter = nullptr;
    {
        World::ConstructionScope scope(program.world());
        counter = label->addComponent<UpdateMyCoins>();
        // The label is assigned inside the scope, so the counter has it by the first frame, which
        // must already show 250.
        counter->CoinsTxt = text;
    }
    EXPECT_EQ(UpdateMyCoins::Obj.get(), counter);
    program->frame(0.02f);
    EXPECT_EQ(text->text(), "250");

    StoreManager::ADDCOINS(1000);
    counter->UpdateCoinsWithTween(StoreManager::GET_COINS());
    program->runFor(0.4f, 0.02f);
    EXPECT_EQ(text->text(), "250"); // the count-up waits half a second
    // This makes 1.1 seconds since the reward: past the wait, but still within the count. At 1.7
    // seconds the final value must stand.
    program->runFor(0.7f, 0.02f);
    std::string digits = text->text(); // grouped in thousands as it grows
    // std::stoi stops at a comma and would read "1,100" as 1.
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    const int shown = std::stoi(digits);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 1250);
    program->runFor(0.6f, 0.02f);
    EXPECT_EQ(text->text(), "1,250");
}

TEST(CoinCounter, WithoutALabelNothingIsShownAndNothingBreaks) {
    test::TestProgram program;
    auto* counter = program.world().create("Coins")->addComponent<UpdateMyCoins>();
    program->frame(0.02f);
    counter->UpdateCoins();
    counter->UpdateCoinsWithTween(10);
    // Long enough to pass the wait and the count, so the delayed steps also run without a label.
    program->runFor(2.0f, 0.02f);
    EXPECT_EQ(counter->CoinsTxt.get(), nullptr);
}

TEST(InGamePages, TheRegistryOpensEachPageItHolds) {
    test::TestProgram program;
    World& w = program.world();
    auto page = [&](const char* name) {
        GameObject* go = w.create(name);
        // Pages start inactive, so isOpen() can only become true through the manager.
        go->setActive(false);
        return go->addComponent<Page>();
    };
    Page* complete = page("Complete");
    Page* fail = page("Fail");
    auto* manager = w.create("InGameUIManager")->addComponent<InGameUIManager>();
    manager->_levelcompletepage = complete;
    manager->_levelfailpage = fail;
    program->frame(0.02f);
    ASSERT_EQ(InGameUIManager::Obj.get(), manager);
    InGameUIManager::Obj->ShowLevelFailPage();
    EXPECT_TRUE(fail->isOpen());
    EXPECT_FALSE(complete->isOpen());
    InGameUIManager::Obj->ShowLevelCompletePage();
    EXPECT_TRUE(complete->isOpen());
    InGameUIManager::Obj->ShowPausepage(); // not wired in this scene: skipped
    InGameUIManager::Obj->ShowLoadingPage();
}

} // namespace
