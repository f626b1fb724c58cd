/*
 * Plays the gun by touch: a press raises it, a release once it is ready fires it, and the tests
 * read ammunition, sounds, cameras and HUD text between the steps. The Gun fixture's build() has
 * to run first, as it makes the HUD and the rig and lets the intro's reload finish. Progress is
 * published partly through static flags on genericShooter, playercontroller and UIcontrol, which
 * decide whether the next press may raise the gun. The intro has its own test without the fixture,
 * because build() returns only when it is over.
 */
#include <gtest/gtest.h>

#include "ads/core/AdManager.h"
#include "game/session/AddBullets.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/LevelHud.h"
#include "gamesupport/RigFixture.h"
#include "gamesupport/SandboxAds.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Prefs.h"
#include "platform/input/InputDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "ui/pages/Page.h"

using namespace mk;

namespace {

// The gun as a player meets it: a level HUD, the rig after its intro, touches on the screen.
class Gun : public test::RigTest {
protected:
    test::LevelHud hud;
    // Null until build() has run.
    AudioSource* gunAudio = nullptr;

    // The wait is the clip length plus a small margin, so no clip is still playing at the first
    // press; a release during a clip spends no bullet. The audio source is added after that wait,
    // and its clips are silent but named, so a test can tell by name which one was chosen.
    void build(test::RigOptions options = {}) {
        Prefs::setString("IsPlayingSound", "true");
        hud = test::LevelHud::build(program.world());
        buildRig(options);
        seconds(options.clipLength + 0.04f); // the intro's reload plays out
        gunAudio = rig.gun->gameObject()->addComponent<AudioSource>();
        gunAudio->setPlayOnCreate(false);
        rig.gun->myAudioSource = gunAudio;
        rig.gun->readySound = AudioClip::silent("ready", 0.5f);
        rig.gun->emptySound = AudioClip::silent("empty", 0.2f);
    }
    // Runs the one frame in which the gun notices the touch. release() does the same, so its frame
    // counts in the timings: 1.98 s of waiting plus a release makes t = 2.
    void press() {
        InputDriver::touchBegin(0, screenCentre());
        frames(1);
    }
    void release() {
        InputDriver::touchEnd(0, screenCentre());
        frames(1);
    }
    genericShooter& gun() { return *rig.gun; }
};

TEST_F(Gun, OneShotAtATargetFollowsTheTimeline) {
    build({.clipLength = 0.5f});
    // Layer 11 marks the box as a target, so hitting it brings up the hit camera that the later
    // half of the timeline waits for.
    test::scene::box(program.world(), "Target", {0, 1, 10}, {2, 2, 0.5f}, "Board", 11);
    press(); // t = 0: raising
    EXPECT_TRUE(gun().Loadgunnow);
    EXPECT_EQ(gunAudio->clip().name(), "ready");
    // Raising takes 1.05 s, so the checks at 1.0 and 1.1 lie on either side of it.
    seconds(1.0f);
    EXPECT_FALSE(genericShooter::Readytoshootnow);
    seconds(0.1f); // t = 1.1: ready
    EXPECT_TRUE(genericShooter::Readytoshootnow);
    EXPECT_TRUE(rig.scopeOverlay->activeSelf());
    EXPECT_TRUE(rig.cancelButton->activeSelf());
    seconds(0.88f);
    release(); // t = 2: the shot
    EXPECT_EQ(gun().currentammo, 19);
    EXPECT_EQ(hud.ammoText->text(), "19");
    EXPECT_TRUE(playercontroller::Showinghitcamera);
    EXPECT_FALSE(rig.mainCamera->enabled());
    EXPECT_FALSE(rig.scopeOverlay->activeSelf());
    // Lowering after a shot is delayed: not yet begun at t = 2.2, begun by 2.26.
    seconds(0.2f);
    EXPECT_FALSE(gun().Resetgunnow);
    seconds(0.06f); // t = 2.26: lowered
    EXPECT_TRUE(gun().Resetgunnow);
    EXPECT_FALSE(genericShooter::Readytoshootnow);
    seconds(1.24f + 0.02f); // t = 3.52: the hit camera has handed back
    EXPECT_TRUE(rig.mainCamera->enabled());
    EXPECT_TRUE(playercontroller::Showinghitcamera); // but raises wait 0.15 s more
    // This press falls while Showinghitcamera is still set, so it must be ignored, and its release
    // must not fire either.
    press();
    EXPECT_FALSE(gun().Loadgunnow);
    release();
    // The two frames just run and this wait lead from 3.52 to about 3.72, past the end of the
    // block at roughly 3.5 + 0.15 = 3.65.
    seconds(0.16f);
    EXPECT_FALSE(playercontroller::Showinghitcamera);
    press();
    EXPECT_TRUE(gun().Loadgunnow);
}

TEST_F(Gun, ReleaseBeforeReadyLowersWithoutAShotOrARefresh) {
    build({.clipLength = 0.5f});
    // A marker text: any refresh of the counter would overwrite it with "20".
    hud.ammoText->setText("untouched");
    press();
    // Counting the release frame, the finger lifts at t = 1.0, just short of the 1.05 s raise. The
    // gun then starts lowering at once, without the delay that follows a shot.
    seconds(0.98f);
    release();
    EXPECT_EQ(gun().currentammo, 20);
    EXPECT_EQ(hud.ammoText->text(), "untouched");
    EXPECT_TRUE(gun().Resetgunnow);
    EXPECT_FALSE(gun().Loadgunnow);
}

TEST_F(Gun, ReleaseWhileAClipStillPlaysSpendsNothingButRefreshes) {
    build({.clipLength = 1.5f}); // the ready clip outlasts the 1.05 s raise
    hud.ammoText->setText("stale");
    press();
    // The release comes at about 1.22 s: the gun has been ready since 1.05, but the clip runs
    // until 1.5, and that alone holds back the shot.
    seconds(1.2f);
    ASSERT_TRUE(genericShooter::Readytoshootnow);
    release();
    EXPECT_EQ(gun().currentammo, 20);
    EXPECT_EQ(hud.ammoText->text(), "20");
}

TEST_F(Gun, TheLastBulletHandsOverAndLaterTouchesClick) {
    build({.bullets = 1});
    shootByTouch();
    EXPECT_EQ(gun().currentammo, 0);
    EXPECT_EQ(hud.ammoText->text(), "0");
    EXPECT_FALSE(gun().Is_Fire);
    EXPECT_TRUE(UIcontrol::isGamePaused); // score short: the add-bullets offer is on its way
    // The offer page does not open with the last shot but about a second later, while the game is
    // already paused.
    seconds(1.1f);
    EXPECT_TRUE(hud.addBulletPage->isOpen());

    press(); // the level waits for the player's answer to the offer: no raise
    EXPECT_FALSE(gun().Loadgunnow);
    release();
}

TEST_F(Gun, WithoutBulletsATouchClicksAndNeverGetsReady) {
    build({.bullets = 1});
    shootByTouch();
    ASSERT_EQ(gun().currentammo, 0);
    // The previous test shows that a pause blocks the raise too, so it is cleared here to leave
    // the empty gun as the only cause.
    UIcontrol::isGamePaused = false; // the offer is out of the way, still without bullets
    press();
    EXPECT_EQ(gunAudio->clip().name(), "empty");
    seconds(1.5f);
    EXPECT_FALSE(genericShooter::Readytoshootnow); // raising is blocked without bullets
    release();
    EXPECT_EQ(gun().currentammo, 0);
}

TEST_F(Gun, FirePressesClickWhenEmptyEvenWithSoundOff) {
    build({.bullets = 0});
    // Has to come after build(), which switches the sound on.
    Prefs::setString("IsPlayingSound", "false");
    auto& journal = AudioSystem::current();
    // The journal counts plays by clip name, so the check compares against the count before this
    // press.
    int before = journal.playCount("empty");
    InputDriver::mouseButton(0, true);
    frames(1);
    InputDriver::mouseButton(0, false);
    frames(1);
    EXPECT_EQ(journal.playCount("empty"), before + 1);
}

TEST_F(Gun, TheEleventhShellWithTenStillFlyingIsNotEjected) {
    build();
    GameObject* tpl = program.world().createTemplate("Shell");
    tpl->addComponent<BoxCollider>()->setSize({0.02f, 0.02f, 0.05f});
    tpl->addComponent<Rigidbody>();
    GameObject* port = program.world().create("ShellPort", rig.gun->transform());
    gun().shell = tpl;
    gun().shellPos = port->transform();
    // Nothing stands in the line of fire, so no hit camera delays the next shot, and 0.3 s is
    // enough for the gun to lower after each one.
    Vec2 sky = screenCentre();
    for (int i = 0; i < 10; ++i) {
        shootByTouch(sky);
        seconds(0.3f);
    }
    EXPECT_EQ(gun().Bulletshells.size(), 10u);
    EXPECT_EQ(countActive("Shell"), 10);
    // With ten shells active there is none to reuse and the list may not grow. The bullet is still
    // spent, 10 down to 9, so only the shell is left out.
    shootByTouch(sky);
    seconds(0.3f);
    EXPECT_EQ(gun().currentammo, 9);
    EXPECT_EQ(gun().Bulletshells.size(), 10u);
    EXPECT_EQ(countActive("Shell"), 10);

    gun().Bulletshells[3]->setActive(false); // one landed and was put away: it is reused
    shootByTouch(sky);
    seconds(0.3f);
    EXPECT_TRUE(gun().Bulletshells[3]->activeSelf());
    EXPECT_EQ(gun().Bulletshells.size(), 10u);
}

TEST(GunIntro, NoRaiseDuringTheIntroThenTheRigHandsOver) {
    test::TestProgram program;
    auto hud = test::LevelHud::build(program.world());
    auto rig = test::Rig::build(program.world(), {.clipLength = 0.3f});
    // Added before the first frame so that the test can watch the rig switch the animator off for
    // the intro and on again afterwards.
    auto* weaponAnimator = rig.weaponRoot->addComponent<Animator>();
    auto states = std::make_shared<AnimatorController>();
    states->addTrigger("Setdefaultstate");
    states->addBool("grounded");
    weaponAnimator->setController(states);
    program->runFrames(2, 0.02f);
    EXPECT_FALSE(weaponAnimator->enabled());
    EXPECT_TRUE(hud.allControls->activeSelf()); // shown from the first frames of the intro
    InputDriver::touchBegin(0, {640, 360});
    // The finger is held for longer than the 1.05 s a raise takes, so a gun still down shows the
    // intro is blocking it.
    program->runFor(1.5f, 0.02f);
    EXPECT_FALSE(rig.gun->Loadgunnow);
    InputDriver::touchEnd(0, {640, 360});
    // 0.04 + 1.5 + 3.4 = 4.94 s, just before the intro ends at 5 s; the next 0.1 s crosses that
    // point.
    program->runFor(3.5f - 0.1f, 0.02f); // t = 4.94
    EXPECT_FALSE(playercontroller::IsIntrofinished);
    program->runFor(0.1f, 0.02f); // t = 5.04
    EXPECT_TRUE(playercontroller::IsIntrofinished);
    EXPECT_EQ(rig.weaponRoot->transform()->parent(), rig.weaponCamera->transform());
    EXPECT_TRUE(rig.gun->getComponent<ClipPlayer>()->isPlaying("Reload"));
    EXPECT_FALSE(weaponAnimator->enabled());
    // The animator is back by about 5.2 s, so it does not wait for the 0.3 s reload clip that
    // started at the handover.
    program->runFor(0.16f, 0.02f);
    EXPECT_TRUE(weaponAnimator->enabled());
}

} // namespace

namespace {

TEST_F(Gun, ARefillAfterTheLastBulletRestoresTheWholeBudget) {
    build({.bullets = 2});
    auto* ads = program.world().create("AdManager")->addComponent<AdManager>();
    GameObject* pageObject = program.world().create("AddBullets");
    // Switched off before the page component is added, so the page starts closed and the check for
    // isOpen() below depends on the gun running dry.
    pageObject->setActive(false);
    auto* page = pageObject->addComponent<AddBullets>();
    hud.control->_addbulletpage = page;
    shootByTouch();
    seconds(1.8f); // past the hit camera
    shootByTouch();
    ASSERT_EQ(gun().currentammo, 0);
    seconds(1.1f);
    ASSERT_TRUE(page->isOpen());
    test::SandboxAds::install(ads->gameObject());
    // The sandbox ad must be ready before the page asks for a video; the refill comes only once
    // the video has been watched.
    ASSERT_TRUE(test::SandboxAds::ready(*program));
    page->WatchVideoAddBullets();
    ASSERT_TRUE(test::SandboxAds::watch(*program));
    EXPECT_EQ(gun().currentammo, 2); // the level's budget, not the bullets fired
    EXPECT_EQ(hud.ammoText->text(), "2");
    EXPECT_FALSE(UIcontrol::isGamePaused);
    EXPECT_TRUE(gun().reloading());
    EXPECT_FALSE(hud.failPage->isOpen());
}

} // namespace
