// The first scene's loading page while it waits for the ad documents, as a player sees it.
#include <algorithm>
#include <gtest/gtest.h>

#include "gamesupport/ShippedGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

using namespace mk;

namespace {

// Boots the game and follows the x of the Shuttle block over 60 frames, requiring more than 400
// between its least and greatest value, so the sweep may run either way. The block pointer is read
// again once the scene is UI, so the object has to outlast the wait and merely be inactive by
// then.
TEST(LoadingShuttle, SweepsTheTrackWhileTheFirstSceneWaitsAndIsGoneOnceTheMenuIsUp) {
    test::ShippedGame game;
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

} // namespace
