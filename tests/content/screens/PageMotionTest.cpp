// Pages that move while a player looks at them: the first scene's wait, the complete page's stars.
#include <algorithm>
#include <gtest/gtest.h>

#include "game/session/UIcontrol.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/World.h"
#include "platform/services/Settings.h"
#include "platform/ui/RectTransform.h"
#include "support/LoopbackServer.h"
#include "ui/pages/LevelCompletePage.h"

using namespace mk;

namespace {

TEST(LoadingShuttle, SweepsTheTrackWhileTheFirstSceneWaitsAndIsGoneOnceTheMenuIsUp) {
    // A launch after the first (a first launch's wait is the welcome page) whose documents do not
    // come: the first scene waits its 4 s for them.
    test::RawServer host(test::RawServer::Mode::Silent);
    test::ShippedGame game;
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
        ASSERT_TRUE(game.until([&] { return size(i) > 0.99f; }, 1.0f));
        if (i + 1 < 3) {
            EXPECT_LT(size(i + 1), 0.01f) << "the next one came with it";
        }
    }
    game.frames(30);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(size(i), 1) << "settled at its size";
}

} // namespace
