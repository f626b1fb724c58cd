// --zoom: the level starts with its zoom on, whichever kind of gun is held.
#include "content/rigs/StartZoom.h"

#include <gtest/gtest.h>

#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/ShippedGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/input/InputDriver.h"

using namespace mk;

namespace {

struct StartZoomInLevel : ::testing::Test {
    test::ShippedGame game;
    content::StartZoom zoom;

    // Into level n from the menu's Play, ticking the zoom before every frame as the window does.
    bool zoomedInto(int n) {
        if (!game.launch()) return false;
        Prefs::setInt(StoreManager::LEVELS_UNLOCK, n);
        return game.pressPlay() && game.until([&] { return zoom.tick(); }, 12.0f);
    }
};

TEST_F(StartZoomInLevel, AScopedRifleComesUpAfterTheIntroAndStaysUpUntilTheFirstShot) {
    ASSERT_TRUE(zoomedInto(2));
    EXPECT_TRUE(playercontroller::IsIntrofinished) << "raised before the intro handed the gun over";
    genericShooter* gun = genericShooter::myScript.get();
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(game.until([] { return genericShooter::Readytoshootnow; }, 2.0f));
    ASSERT_TRUE(gun->Blackpatch);
    EXPECT_TRUE(gun->Blackpatch->activeSelf()) << "the scope's view is up";
    game.frames(150);
    EXPECT_TRUE(genericShooter::Readytoshootnow) << "it stays up with no touch";
    EXPECT_FALSE(UIcontrol::Enablezoom) << "a scoped rifle has no zoom toggle to press";

    // the player's first touch, held as for any shot, and its release fire it
    const int bullets = gun->currentammo;
    InputDriver::touchBegin(0, test::ShippedGame::centre());
    game.frames(60);
    EXPECT_TRUE(genericShooter::Readytoshootnow) << "the touch keeps it up";
    InputDriver::touchEnd(0, test::ShippedGame::centre());
    game.frames(2);
    EXPECT_EQ(gun->currentammo, bullets - 1);
}

TEST_F(StartZoomInLevel, TheFirstLevelRaisesItOnlyOnceTheTutorialAllowsAShot) {
    ASSERT_TRUE(zoomedInto(1));
    EXPECT_TRUE(game.until([] { return genericShooter::Readytoshootnow; }, 2.0f));
}

TEST_F(StartZoomInLevel, AnAssaultRiflesToggleIsPressedOnce) {
    playercontroller::Gunindexvalue = 4; // gun 5
    ASSERT_TRUE(zoomedInto(5));
    EXPECT_TRUE(UIcontrol::Enablezoom);
    game.frames(60);
    EXPECT_TRUE(UIcontrol::Enablezoom) << "pressed once, not every frame";
}

} // namespace
