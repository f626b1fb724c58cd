/*
 * Plays the assault rifle inside the real theme scene and checks its rate of fire, reloads, empty
 * click, zoom and the hand-over of rounds to the shot resolver. Input goes in as touches at the
 * centre of named HUD buttons, so the path from button to gun is covered too. State is read from
 * the gun and from the statics on UIcontrol and playercontroller. Timing matters throughout: the
 * helpers advance the program in fixed frames, and many expectations hold just after a given
 * delay.
 */
#include <gtest/gtest.h>
#include <string>

#include "content/guns/GunCatalog.h"
#include "content/scenes/Install.h"
#include "content/scenes/ThemeScene.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/BulletDummy.h"
#include "game/weapons/GenericShooter_Assault.h"
#include "game/weapons/RayCastFire_Assault.h"
#include "game/weapons/playercontroller.h"
#include "game/weapons/raycastfire.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

constexpr float kFrame = 0.02f;

// Level 5 of the shipped THEME1 scene played with the first assault rifle of the catalogue
// (a magazine of 20, 200 in reserve), through the HUD's fire and zoom buttons as a finger
// would press them.
class Assault : public ::testing::Test {
protected:
    test::TestProgram program;
    GenericShooter_Assault* gun = nullptr;

    void SetUp() override {
        // Content is installed first, and the gun index and level are set before the load so that
        // the scene comes up with them. The gun pointer is fetched after the intro, once the scene
        // has created it.
        content::installAll(*program);
        playercontroller::Gunindexvalue = content::GunCatalog::firstOf(content::GunCatalog::Kind::Assault);
        UIcontrol::Levelselected = 5;
        program->scenes().load(content::ThemeScene::kName);
        seconds(5.2f); // the rig's intro
        ASSERT_TRUE(playercontroller::IsIntrofinished);
        gun = GenericShooter_Assault::myScript.get();
        ASSERT_NE(gun, nullptr);
        ASSERT_TRUE(gun->gameObject()->activeInHierarchy());
    }
    void frames(int n) { program->runFrames(n, kFrame); }
    void seconds(float s) { program->runFor(s, kFrame); }
    Vec2 button(const char* name) {
        GameObject* go = program.world().find(name);
        // This check doesn't stop the test, so the return below must cope with a missing button
        // and yields the zero point. The cast relies on the named object having a RectTransform,
        // as HUD buttons do.
        EXPECT_NE(go, nullptr) << name;
        return go ? static_cast<RectTransform*>(go->transform())->screenRect().center() : Vec2{};
    }
    void press(const char* name, int finger = 1) {
        // The touch is handled during the frame that follows, so callers can read its effect as
        // soon as this returns.
        InputDriver::touchBegin(finger, button(name));
        frames(1);
    }
    void release(const char* name, int finger = 1) {
        InputDriver::touchEnd(finger, button(name));
        frames(1);
    }
    void tap(const char* name) {
        // Finger 2 keeps a tap separate from a button held with the default finger 1.
        press(name, 2);
        release(name, 2);
    }
};

TEST_F(Assault, HeldFireShootsTenRoundsASecondAndStopsOnRelease) {
    // one round every 0.1 s, rounded up to whole frames
    const std::pair<float, int> rates[] = {{0.02f, 10}, {1.0f / 60, 10}, {1.0f / 30, 10}, {0.04f, 8}};
    for (auto [frame, perSecond] : rates) {
        // Refilled for each rate, so that about a dozen rounds never empty the magazine and no
        // reload upsets the count.
        gun->currentammo = 20;
        gun->ammo = 200;
        seconds(0.5f);
        press("Shootbutton");
        // Read after the press frame, which has already fired one round. The magazine check at the
        // end adds that round back as the + 1.
        const int atPress = gun->shotsFired();
        program->runFor(0.999f, frame);
        EXPECT_EQ(gun->shotsFired() - atPress, perSecond) << "frames of " << frame << " s";
        release("Shootbutton");
        const int atRelease = gun->shotsFired();
        seconds(1);
        EXPECT_EQ(gun->shotsFired(), atRelease) << "nothing once the button is up";
        EXPECT_EQ(gun->currentammo, 20 - (atRelease - atPress + 1)) << "a round from the magazine each";
    }
}

TEST_F(Assault, EmptyingTheMagazineReloadsByItselfAndFiringResumesAfterTheClipIsIn) {
    press("Shootbutton");
    float t = 0;
    // The shot count is what ends this loop: the reload refills currentammo in the same frame as
    // the 20th round, so it isn't seen at 0 from here. The time limit keeps a gun that stops
    // firing from hanging the test.
    while (gun->currentammo > 0 && gun->shotsFired() < 20 && t < 4) {
        frames(1);
        t += kFrame;
    }
    // the 20th round empties it: the reload starts at once from the reserve
    EXPECT_EQ(gun->shotsFired(), 20);
    EXPECT_EQ(gun->animCount(), GenericShooter_Assault::kClipOut);
    EXPECT_TRUE(gun->reloading());
    // The counters change when the reload starts, 200 - 20 = 180 in reserve, although the
    // animation still shows the magazine out.
    EXPECT_EQ(gun->currentammo, 20);
    EXPECT_EQ(gun->ammo, 180);
    EXPECT_FALSE(gun->clipShell->gameObject()->activeSelf()) << "the magazine is out";
    float resumed = 0;
    // The button stays down all through the reload, so firing must pick up again without a new
    // press.
    while (gun->shotsFired() == 20 && resumed < 3) {
        frames(1);
        resumed += kFrame;
    }
    // 0.75 s to "ReloadClip", 1 s to "AnimExit"; the reload lock (1.35 s) is over before
    EXPECT_NEAR(resumed, 1.75f, 3 * kFrame);
    EXPECT_TRUE(gun->clipShell->gameObject()->activeSelf());
    release("Shootbutton");
}

TEST_F(Assault, TheMagazineIsWhatTheReserveCanStillGive) {
    struct Case {
        int reserve, magazine, expectMagazine, expectReserve;
    };
    // An empty magazine reloads without any touch. A reserve of 5 gives a magazine of 5 and leaves
    // nothing, 45 gives 20 and leaves 25, and 0 gives nothing.
    for (Case c : {Case{5, 0, 5, 0}, Case{0, 0, 0, 0}, Case{45, 0, 20, 25}}) {
        gun->ammo = c.reserve;
        gun->currentammo = c.magazine;
        // Reset for each case because a short reload lowers it: after the reserve of 5 it would
        // stay at 5 and limit the next cases.
        gun->ammoToReload = 20;
        // Longer than the 1.75 s a reload takes, so the counts are final when read.
        seconds(2);
        EXPECT_EQ(gun->currentammo, c.expectMagazine) << "reserve " << c.reserve;
        EXPECT_EQ(gun->ammo, c.expectReserve) << "reserve " << c.reserve;
        EXPECT_EQ(gun->ammoToReload, c.reserve > 0 ? c.expectMagazine : 20) << "later reloads are as short";
    }
}

TEST_F(Assault, AnEmptyGunOnlyClicks) {
    gun->ammo = 0;
    gun->currentammo = 0;
    // Gives the gun time to notice the counts that were written straight into it.
    frames(2);
    EXPECT_FALSE(gun->canFireNow());
    const int before = gun->shotsFired();
    press("Shootbutton");
    seconds(0.5f);
    release("Shootbutton");
    EXPECT_EQ(gun->shotsFired(), before);
    // The click is provoked with the mouse button, apart from the touch above, which shows that no
    // round leaves the gun.
    InputDriver::mouseButton(0, true);
    frames(1);
    InputDriver::mouseButton(0, false);
    EXPECT_EQ(gun->myAudioSource->clip().name(), gun->emptySound.name());
    EXPECT_TRUE(gun->myAudioSource->isPlaying());
}

TEST_F(Assault, ZoomNarrowsTheCamerasHidesTheGunAndAShotDropsIt) {
    Camera* eye = gun->Cam.get();
    Camera* weapon = gun->weaponcamera.get();
    // The field of view eases towards its target, so the test waits and allows half a degree
    // before comparing.
    seconds(2);
    EXPECT_NEAR(eye->fieldOfView(), gun->normalFOV, 0.5f);
    EXPECT_NEAR(weapon->fieldOfView(), gun->weaponnormalFOV, 0.5f);
    MeshRenderer* receiver = gun->GunMesh.front()->getComponent<MeshRenderer>();

    tap("Zoom");
    EXPECT_TRUE(UIcontrol::Enablezoom);
    // The tap takes two frames, 0.04 s, so the 0.05 s delay can't have passed yet. The next 0.06 s
    // carries it over.
    EXPECT_TRUE(receiver->enabled()) << "the meshes follow 0.05 s later";
    seconds(0.06f);
    EXPECT_FALSE(receiver->enabled());
    seconds(2);
    EXPECT_NEAR(eye->fieldOfView(), gun->aimFOV, 0.5f);
    EXPECT_NEAR(weapon->fieldOfView(), gun->weaponaimFOV, 0.5f);
    EXPECT_FLOAT_EQ(gun->inaccuracy, gun->spreadAim);
    EXPECT_FALSE(playercontroller::Obj->canrun);
    EXPECT_LT(Vec3::distance(gun->transform()->localPosition(), gun->aimposition), 1e-3f);

    // A single round is enough to undo the zoom, and the spread, running and gun meshes must all
    // return with it.
    press("Shootbutton");
    release("Shootbutton");
    EXPECT_FALSE(UIcontrol::Enablezoom) << "the shot resolver drops the zoom";
    seconds(1);
    EXPECT_TRUE(receiver->enabled());
    EXPECT_FLOAT_EQ(gun->inaccuracy, gun->spreadNormal);
    EXPECT_TRUE(playercontroller::Obj->canrun);
}

TEST_F(Assault, RoundsGoToTheShotResolverWhichLaunchesTheBullet) {
    raycastfire* resolver = gun->rayfirer->gameObject()->getComponent<raycastfire>();
    ASSERT_NE(resolver, nullptr);
    EXPECT_NE(RayCastFire_Assault::myScript.get(), nullptr) << "the scattered-hole resolver rides along";
    EXPECT_FLOAT_EQ(resolver->damage, gun->damage) << "the gun's values are copied on start";
    EXPECT_EQ(resolver->Targetobj.get(), gun->rayfirer.get());
    // The bullet is one object that waits inactive and is switched on by a shot, so activeSelf()
    // tells whether it has been launched.
    GameObject* bullet = resolver->_bulletdummref->gameObject();
    EXPECT_FALSE(bullet->activeSelf());
    press("Shootbutton");
    EXPECT_TRUE(bullet->activeSelf()) << "the first round sends the bullet down range";
    seconds(0.5f);
    release("Shootbutton");
    // At 0.1 s a round, half a second allows about six, so the bound leaves room for frame
    // rounding.
    EXPECT_GT(gun->shotsFired(), 3);
}

} // namespace
