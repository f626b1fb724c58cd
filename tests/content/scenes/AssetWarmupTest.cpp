#include "content/scenes/AssetWarmup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "content/look/AssetPaths.h"
#include "content/look/TextureBank.h"
#include "gamesupport/FirstLaunch.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/TextureRegistry.h"

using namespace mk;
using content::AssetWarmup;

namespace {

// A launch as a player meets it: the first scene's wait is long enough to read everything,
// so the first level finds its images made.
TEST(AssetWarmup, TheFirstSceneReadsEveryImageAndMakesTheBloodBeforeTheMenu) {
    test::ShippedGame game;
    game.program->boot();
    ASSERT_TRUE(test::FirstLaunch::accept([&] { game.frames(1); }));
    bool finished = false;
    ASSERT_TRUE(game.until(
        [&] {
            if (const auto* w = game.program.world().findComponent<AssetWarmup>()) finished = w->left() == 0;
            return game.scene() == "UI";
        },
        5.0f));
    EXPECT_TRUE(finished) << "still reading when the menu opened";

    TextureRegistry& reg = TextureRegistry::current();
    int images = 0;
    for (const auto& f : std::filesystem::directory_iterator(content::AssetPaths::root() / "textures")) {
        if (f.path().extension() != ".png") continue;
        ++images;
        EXPECT_FALSE(reg.findTexture(f.path().stem().string()).isNull()) << f.path();
    }
    EXPECT_GT(images, 10);
    EXPECT_FALSE(reg.findTexture("Blood").isNull());
    EXPECT_FALSE(reg.findTexture("BloodNormals").isNull());
    EXPECT_FALSE(Log::containsFragment("no usable"));
}

// The launch's first frame is shown sooner for making nothing it does not draw.
TEST(AssetWarmup, NothingIsReadOrMadeInTheLaunchsFirstFrame) {
    test::ShippedGame game;
    game.program->boot();
    game.frames(1);
    const auto* warmup = game.program.world().findComponent<AssetWarmup>();
    ASSERT_NE(warmup, nullptr);
    const std::size_t all = warmup->left();
    EXPECT_GT(all, 10u);
    EXPECT_TRUE(TextureRegistry::current().findTexture("Blood").isNull());
    game.frames(1);
    EXPECT_EQ(warmup->left(), all - 1) << "one a frame from the second on";
}

// A file that does not decode is not kept by the warm-up: the first real use still draws the
// colour its caller asked for.
TEST(AssetWarmup, ABrokenImageKeepsTheFallbackItsCallerAsksFor) {
    test::TestProgram program;
    test::TempDir assets;
    std::filesystem::create_directories(assets.path() / "textures");
    std::ofstream(assets.path() / "textures" / "Broken.png") << "not a picture";
    ASSERT_EQ(setenv("MK_ASSETS_DIR", assets.path().c_str(), 1), 0);
    const bool warmed = content::TextureBank::warm("Broken");
    const bool keptAfterWarm = !TextureRegistry::current().findTexture("Broken").isNull();
    const Texture t = content::TextureBank::get("Broken", {0, 1, 0, 1});
    unsetenv("MK_ASSETS_DIR");

    EXPECT_FALSE(warmed);
    EXPECT_FALSE(keptAfterWarm);
    const TextureData* d = TextureRegistry::current().get(t);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->rgba[0], 0);
    EXPECT_EQ(d->rgba[1], 255);
    EXPECT_TRUE(Log::containsFragment("Texture Broken: no usable"));
}

} // namespace
